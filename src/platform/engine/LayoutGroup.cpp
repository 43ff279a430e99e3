/*
 * Sizes and places the children of a layout group, and skips the work while a hash of its inputs
 * stays the same. LayoutIfNeeded asks NeedsLayout; a difference runs LayoutNow, which walks the
 * nested groups twice: FitTree sets sizes from the leaves up, then PlaceTree sets positions from
 * the root down and stores each group's new hash. Both passes refill rectChildren and nestedGroups
 * through CollectChildren. The helpers at the end turn alignment, padding and child settings into
 * offsets and sizes.
 */
#include "platform/engine/LayoutGroup.h"

#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Sprite.h"

#include <bit>

namespace hex::engine {

namespace {

constexpr std::uint64_t kHashStart = 14695981039346656037ull;

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

LayoutGroup* ActiveGroupOn(const GameObject& object) {
    auto* group = object.GetComponent<LayoutGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

const LayoutElement* ElementOn(const GameObject& object) {
    auto* element = object.GetComponent<LayoutElement>();
    return element && element->IsEnabled() ? element : nullptr;
}

} // namespace

// FNV-1a over the eight bytes, lowest first, so the result also depends on the order in which
// values are fed in.
void LayoutGroup::Hash(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (i * 8)) & 0xff;
        hash *= 1099511628211ull;
    }
}

void LayoutGroup::Hash(std::uint64_t& hash, float value) {
    Hash(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

void LayoutGroup::OnEnable() {
    SetDirty();
    MarkParentDirty();
}

// Only the parent is marked: it now sees no active group here and has to measure this child by its
// image or as 0.
void LayoutGroup::OnDisable() {
    MarkParentDirty();
}

void LayoutGroup::MarkParentDirty() {
    if (Transform* parent = GetTransform().Parent())
        if (LayoutGroup* group = ActiveGroupOn(parent->GetGameObject()))
            group->SetDirty();
}

// Unlike LayoutGroup::MarkParentDirty, this also marks a group that is disabled at the moment.
void LayoutElement::MarkGroupDirty() {
    if (Transform* parent = GetTransform().Parent())
        if (auto* group = parent->GetGameObject().GetComponent<LayoutGroup>())
            group->SetDirty();
}

void ContentSizeFitter::MarkGroupDirty() {
    if (auto* group = GetGameObject().GetComponent<LayoutGroup>())
        group->SetDirty();
}

Vector2 LayoutGroup::OwnSize() const {
    RectTransform* rect = GetGameObject().GetRectTransform();
    return rect ? rect->Size() : Vector2{};
}

// Covers each child's address, active flag and size in order, so adding, removing, reordering,
// toggling or resizing a child changes the result.
std::uint64_t LayoutGroup::Signature() const {
    std::uint64_t hash = kHashStart;
    Vector2 size = OwnSize();
    Hash(hash, size.x);
    Hash(hash, size.y);
    Hash(hash, padding.left);
    Hash(hash, padding.right);
    Hash(hash, padding.top);
    Hash(hash, padding.bottom);
    Hash(hash, static_cast<std::uint64_t>(childAlignment));
    HashSettings(hash);
    for (Transform* child : GetTransform().Children()) {
        Hash(hash, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(child)));
        Hash(hash, std::uint64_t{child->GetGameObject().ActiveSelf()});
        if (RectTransform* rect = child->AsRect()) {
            Vector2 childSize = rect->SizeIn(size);
            Hash(hash, childSize.x);
            Hash(hash, childSize.y);
        }
    }
    return hash == 0 ? 1 : hash; // 0 means "never laid out"
}

bool LayoutGroup::NeedsLayout() const {
    if (Signature() != laidOut)
        return true;
    // Same children as last time, so the nested groups found then are still the ones.
    for (const Handle<LayoutGroup>& handle : nestedGroups) {
        // A child can lose its group component while its own address and size stay the same; the
        // empty handle is what reveals it.
        LayoutGroup* group = handle.Get();
        if (!group)
            return true;
        if (group->IsEnabled() && group->NeedsLayout())
            return true;
    }
    return false;
}

bool LayoutGroup::LayoutIfNeeded() {
    if (!NeedsLayout())
        return false;
    LayoutNow();
    return true;
}

void LayoutGroup::LayoutNow() {
    FitTree();
    PlaceTree();
}

// Refills the child lists first, so a parent can measure this group through PreferredOf at any
// moment, not just after a pass.
Vector2 LayoutGroup::PreferredSize() {
    CollectChildren();
    return CalculatePreferredSize();
}

void LayoutGroup::CollectChildren() {
    rectChildren.clear();
    nestedGroups.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        RectTransform* rect = child->AsRect();
        if (!object.ActiveSelf() || !rect)
            continue;
        // Children skipped here are still part of Signature, so resizing an ignored child also
        // causes a new layout.
        if (const LayoutElement* element = ElementOn(object); element && element->ignoreLayout)
            continue;
        rectChildren.push_back(rect);
        if (LayoutGroup* group = ActiveGroupOn(object))
            nestedGroups.emplace_back(group);
    }
}

// Sizes come up from the leaves: nested groups fit themselves before this one measures.
void LayoutGroup::FitTree() {
    CollectChildren();
    for (const Handle<LayoutGroup>& nested : nestedGroups)
        if (LayoutGroup* group = nested.Get())
            group->FitTree();
    auto* fitter = GetGameObject().GetComponent<ContentSizeFitter>();
    RectTransform* rect = GetGameObject().GetRectTransform();
    if (!fitter || !fitter->IsEnabled() || !rect)
        return;
    using Fit = ContentSizeFitter::FitMode;
    // Width first: a grid's height depends on how many columns the width holds.
    if (fitter->horizontalFit == Fit::PreferredSize)
        rect->SetSize({CalculatePreferredSize().x, rect->Size().y});
    if (fitter->verticalFit == Fit::PreferredSize)
        rect->SetSize({rect->Size().x, CalculatePreferredSize().y});
}

// Positions go down from the root: a child group is placed, then lays out its own children.
void LayoutGroup::PlaceTree() {
    CollectChildren();
    PlaceChildren();
    for (const Handle<LayoutGroup>& nested : nestedGroups)
        if (LayoutGroup* group = nested.Get())
            group->PlaceTree();
    // Hashed last because placing can change child sizes, which are part of the hash; taken
    // earlier, it would make the next check see a change and lay out again.
    laidOut = Signature();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// Distance of the first child from the left or top edge. With width 200, left padding 10, 20
// padding in all and 120 required, the surplus is 60, so centred content starts at 10 + 30 = 40.
// Content that is too large makes the surplus negative and shifts the start back towards or past
// the edge.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float surplus = At(OwnSize(), axis) - (requiredWithoutPadding + PaddingAlong(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// position counts from the parent's left or top edge, downwards on the y axis. Both anchors go to
// that edge, so sizeDelta is the size itself, and the pivot share is added: y position 20, size 50
// and pivot 0.5 give -20 - 25 = -45.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    float edge = axis == 0 ? 0.0f : 1.0f;
    At(child.anchorMin, axis) = edge;
    At(child.anchorMax, axis) = edge;
    At(child.sizeDelta, axis) = size;
    if (axis == 0)
        child.anchoredPosition.x = position + size * child.pivot.x;
    else
        child.anchoredPosition.y = -position - size * (1 - child.pivot.y);
}

// The size is read before the other overload moves the anchors, so a stretched child keeps the
// extent it had.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, At(child.Size(), axis));
}

// The first source that has an answer wins: element, nested group, sprite size, then 0. A negative
// element value means unset for that axis alone, so width 80 with height -1 gives 80 across and
// leaves the height to the next source.
float LayoutGroup::PreferredOf(RectTransform& child, int axis) {
    GameObject& object = child.GetGameObject();
    if (const LayoutElement* element = ElementOn(object)) {
        float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        if (preferred >= 0)
            return preferred;
    }
    if (LayoutGroup* group = ActiveGroupOn(object))
        return At(group->PreferredSize(), axis);
    if (auto* image = object.GetComponent<Image>(); image && image->sprite)
        return At(image->sprite->size, axis);
    return 0;
}

float LayoutGroup::FlexibleOf(RectTransform& child, int axis) {
    if (const LayoutElement* element = ElementOn(child.GetGameObject())) {
        float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (flexible >= 0)
            return flexible;
    }
    return 0;
}

} // namespace hex::engine
