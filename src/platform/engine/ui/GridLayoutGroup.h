#pragma once

#include "platform/engine/ui/LayoutGroup.h"

namespace hex::engine {

// Children in cells of one size, row by row from the upper-left corner. The column count is
// fixed, or as many columns as the width holds.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // How many columns the children are laid out in at the current width.
    int ColumnCount() const;

protected:
    Vector2 CalculatePreferredSize() const override;
    void PlaceChildren() override;
    void HashSettings(std::uint64_t& hash) const override;

private:
    int ColumnsFitting(float width) const;
};

} // namespace hex::engine
