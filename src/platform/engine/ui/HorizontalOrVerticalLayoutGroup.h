#pragma once

#include "platform/engine/ui/LayoutGroup.h"

namespace hex::engine {

// Children in a row or a column with spacing between them. With "control child size" a
// child gets its preferred size (LayoutElement, nested group, sprite) and, with "force
// expand", a share of the space left over; without, it keeps its size and expansion only
// spreads the children out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVerticalGroup) : isVertical(isVerticalGroup) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    Vector2 CalculatePreferredSize() const override;
    void PlaceChildren() override;
    void HashSettings(std::uint64_t& hash) const override;

private:
    struct ChildSize {
        float preferred;
        float flexible;
    };
    ChildSize SizeOf(RectTransform& child, int axis) const;
    bool IsMainAxis(int axis) const { return (axis == 1) == isVertical; }
    float PreferredAlong(int axis) const;
    void PlaceAlong(int axis);
    void PlaceAcross(int axis);

    bool isVertical;
};

class HorizontalLayoutGroup
    : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup()
        : Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(false) {}
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(true) {}
};

} // namespace hex::engine
