/*
 * Lays children out in equal cells, filling each row before starting the next. ColumnCount decides
 * how many cells a row holds, and both the preferred height and the placement use it, so they
 * agree on the number of rows. HashSettings feeds every setting that affects the layout into the
 * hash, so a new setting belongs there too.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace hex::engine {

namespace {
// Rounds up, so 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDivide(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

float Span(int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0;
}
} // namespace

void GridLayoutGroup::HashSettings(std::uint64_t& hash) const {
    Hash(hash, cellSize.x);
    Hash(hash, cellSize.y);
    Hash(hash, spacing.x);
    Hash(hash, spacing.y);
    // The cast to 32 bits keeps a negative count from spreading its sign into the half that holds
    // the constraint.
    Hash(hash, static_cast<std::uint64_t>(constraint) << 32 |
                   static_cast<std::uint32_t>(constraintCount));
}

// n columns have only n - 1 gaps, so one gap is added to the width before dividing: 320 with cells
// of 100 and gaps of 10 gives 330 / 110 = 3.
int GridLayoutGroup::ColumnsFitting(float width) const {
    float step = cellSize.x + spacing.x;
    if (step <= 0)
        return 1;
    // A little slack so that a width made for n columns holds n despite rounding.
    int columns =
        static_cast<int>(std::floor((width - PaddingAlong(0) + spacing.x + 0.001f) / step));
    return std::max(1, columns);
}

int GridLayoutGroup::ColumnCount() const {
    return constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                                                      : ColumnsFitting(OwnSize().x);
}

Vector2 GridLayoutGroup::CalculatePreferredSize() const {
    int count = static_cast<int>(RectChildren().size());
    // A flexible grid asks for a roughly square width, 3 columns for 7 children, while its rows
    // follow the columns that fit now.
    int preferredColumns = constraint == Constraint::FixedColumnCount
                               ? std::max(1, constraintCount)
                               : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    int rows = CeilDivide(count, ColumnCount());
    return {PaddingAlong(0) + Span(count > 0 ? preferredColumns : 0, cellSize.x, spacing.x),
            PaddingAlong(1) + Span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::PlaceChildren() {
    int count = static_cast<int>(RectChildren().size());
    if (count == 0)
        return;
    int columns = ColumnCount();
    // A single short row is aligned by the cells it really fills, not by the full column count.
    int usedColumns = std::min(columns, count);
    int rows = CeilDivide(count, columns);
    float startX = StartOffset(0, Span(usedColumns, cellSize.x, spacing.x));
    float startY = StartOffset(1, Span(rows, cellSize.y, spacing.y));
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * column, cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

} // namespace hex::engine
