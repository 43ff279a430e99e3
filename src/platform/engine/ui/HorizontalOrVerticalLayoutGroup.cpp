/*
 * Places children one after another along the main axis and aligns or stretches each of them on
 * the other. SizeOf turns the control and expand flags into a preferred size and a flexible
 * weight, and both the measuring and the placing start from it. A change there therefore moves the
 * group's preferred size and its children together.
 */
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/engine/scene/Transform.h"

#include <algorithm>

namespace hex::engine {

namespace {
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

void HorizontalOrVerticalLayoutGroup::HashSettings(std::uint64_t& hash) const {
    Hash(hash, spacing);
    Hash(hash, std::uint64_t{childControlWidth} | std::uint64_t{childControlHeight} << 1 |
                   std::uint64_t{childForceExpandWidth} << 2 |
                   std::uint64_t{childForceExpandHeight} << 3);
}

HorizontalOrVerticalLayoutGroup::ChildSize
HorizontalOrVerticalLayoutGroup::SizeOf(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child counts with its present size and no weight of its own; force expand
    // then raises any weight below 1 to 1.
    ChildSize size{At(child.Size(), axis), 0};
    if (control)
        size = {PreferredOf(child, axis), FlexibleOf(child, axis)};
    if (expand)
        size.flexible = std::max(size.flexible, 1.0f);
    return size;
}

// Adds the children up along the main axis and takes the largest across it. The empty check
// matters because size() - 1 is unsigned and would wrap.
float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
    float total = 0;
    for (RectTransform* child : RectChildren()) {
        float preferred = SizeOf(*child, axis).preferred;
        total = IsMainAxis(axis) ? total + preferred : std::max(total, preferred);
    }
    if (IsMainAxis(axis) && !RectChildren().empty())
        total += spacing * static_cast<float>(RectChildren().size() - 1);
    return total + PaddingAlong(axis);
}

Vector2 HorizontalOrVerticalLayoutGroup::CalculatePreferredSize() const {
    return {PreferredAlong(0), PreferredAlong(1)};
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren() {
    for (int axis = 0; axis < 2; ++axis) {
        if (IsMainAxis(axis))
            PlaceAlong(axis);
        else
            PlaceAcross(axis);
    }
}

// Shares surplus space by weight. In a width of 300, children of 50 and 100 with a gap of 10 leave
// 140; at weight 1 each gains 70, so the cells are 120 and 170 and end exactly at 300.
void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float position = axis == 0 ? padding.left : padding.top;
    float preferred = PreferredAlong(axis);
    float flexible = 0;
    for (RectTransform* child : RectChildren())
        flexible += SizeOf(*child, axis).flexible;
    float surplus = At(OwnSize(), axis) - preferred;
    float perFlexible = 0;
    // Without surplus the children keep their preferred sizes and run past the end. With surplus
    // but no weights, the whole block is aligned instead.
    if (surplus > 0) {
        if (flexible == 0)
            position = StartOffset(axis, preferred - PaddingAlong(axis));
        else
            perFlexible = surplus / flexible;
    }
    for (RectTransform* child : RectChildren()) {
        ChildSize size = SizeOf(*child, axis);
        float cell = size.preferred + size.flexible * perFlexible;
        // An uncontrolled child is only moved within its cell: 20 wide in a cell of 120 at
        // alignment 0.5, it starts 50 in.
        if (control)
            SetChildAlongAxis(*child, axis, position, cell);
        else
            SetChildAlongAxis(*child, axis,
                              position + (cell - size.preferred) * AlignmentOnAxis(axis));
        position += cell + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float inner = At(OwnSize(), axis) - PaddingAlong(axis);
    for (RectTransform* child : RectChildren()) {
        ChildSize size = SizeOf(*child, axis);
        // A stretched child fills the inner size but never drops below its preferred size.
        float cell = size.flexible > 0 ? std::max(inner, size.preferred) : size.preferred;
        float start = StartOffset(axis, cell);
        if (control)
            SetChildAlongAxis(*child, axis, start, cell);
        else
            SetChildAlongAxis(*child, axis,
                              start + (cell - size.preferred) * AlignmentOnAxis(axis));
    }
}

} // namespace hex::engine
