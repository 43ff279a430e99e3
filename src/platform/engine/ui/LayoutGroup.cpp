/*
 * Sizes and places the children of a layout object, and skips the work while its record of the
 * last pass still matches. A pass has two sweeps: FitTree collects children and applies fitters
 * from the leaves up, then PlaceTree positions from the root down and records the result. The
 * order matters, because placing uses the child lists that fitting collected. NeedsLayout compares
 * the live tree with that record, and the Mark methods clear the record's valid flag for changes
 * the comparison would miss.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/render/Sprite.h"

#include <bit>
#include <cstdint>

namespace hex::engine {

namespace {

// Must not be 0: Hash turns a 0 mixed with a 0 into 0 again, so zero settings would leave no
// trace.
constexpr std::uint64_t kHashStart = 0x9E3779B97F4A7C15ull;

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Layout components are behaviours: images and texts need no type check. A miss of
// dynamic_cast is what layout passes spend most on.
template <class T> T* EnabledBehaviourOn(const GameObject& object) {
    for (const auto& c : object.Components()) {
        // Disabled or dying components count as absent, and the search goes on to a later match.
        if (c->GetRole() != Component::Role::Behaviour || !c->IsEnabled() || c->IsBeingDestroyed())
            continue;
        if (auto* typed = dynamic_cast<T*>(c.get()))
            return typed;
    }
    return nullptr;
}

LayoutGroup* ActiveGroupOn(const GameObject& object) {
    return EnabledBehaviourOn<LayoutGroup>(object);
}
const LayoutElement* ElementOn(const GameObject& object) {
    return EnabledBehaviourOn<LayoutElement>(object);
}

} // namespace

// Order counts: each value is mixed into the result of those before it, so swapping left and right
// padding changes the hash. The shift brings high bits down, since a multiplication only carries
// upwards.
void LayoutGroup::Hash(std::uint64_t& hash, std::uint64_t value) {
    hash = (hash ^ value) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
}

// Hashes the exact bits, so 0 and -0 differ; the cost is one needless layout.
void LayoutGroup::Hash(std::uint64_t& hash, float value) {
    Hash(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

void LayoutGroup::OnEnable() {
    SetDirty();
    MarkParentDirty();
}

void LayoutGroup::OnDisable() {
    MarkParentDirty();
}

void LayoutGroup::MarkParentDirty() {
    if (Transform* parent = GetTransform().Parent())
        if (LayoutGroup* group = ActiveGroupOn(parent->GetGameObject()))
            group->SetDirty();
}

// An element sits on the child, so its group is looked up on the parent; a fitter shares the
// group's own object.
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

std::uint64_t LayoutGroup::SettingsSignature() const {
    std::uint64_t hash = kHashStart;
    Hash(hash, padding.left);
    Hash(hash, padding.right);
    Hash(hash, padding.top);
    Hash(hash, padding.bottom);
    Hash(hash, static_cast<std::uint64_t>(childAlignment));
    HashSettings(hash);
    return hash;
}

bool LayoutGroup::Unchanged() const {
    Vector2 size = OwnSize();
    const std::vector<Transform*>& children = GetTransform().Children();
    if (!laidOutValid || !(size == laidOutSize) || children.size() != laidOutChildren.size() ||
        SettingsSignature() != laidOutSettings)
        return false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        const ChildState& was = laidOutChildren[i];
        // Entries match by index, so reordering children counts as a change. The stored pointer is
        // only compared, never followed, as its child may be gone.
        if (child != was.transform || child->GetGameObject().ActiveSelf() != was.active)
            return false;
        // Sizes are compared but not positions: moving a child by hand does not start a layout.
        if (RectTransform* rect = child->AsRect(); rect && !(rect->SizeIn(size) == was.size))
            return false;
    }
    return true;
}

// Must run after placing, which may resize children; recorded earlier, those new sizes would look
// like a change at the next check.
void LayoutGroup::RecordState() {
    laidOutSize = OwnSize();
    laidOutSettings = SettingsSignature();
    laidOutChildren.clear();
    for (Transform* child : GetTransform().Children()) {
        RectTransform* rect = child->AsRect();
        laidOutChildren.push_back({child, rect ? rect->SizeIn(laidOutSize) : Vector2{},
                                   child->GetGameObject().ActiveSelf()});
    }
    laidOutValid = true;
}

bool LayoutGroup::NeedsLayout() const {
    if (!Unchanged())
        return true;
    // Same children as last time, so the nested groups found then are still the ones.
    for (const Handle<LayoutGroup>& handle : nestedGroups) {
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

// Collects again because a parent asks through PreferredOf, where the lists from this group's last
// pass may be stale.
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
        // Skipped before the nested check, so a group on an ignored child is not driven from here
        // and relies on its own LateUpdate.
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
    // Measured anew instead of reusing the first result, because the width just set can change the
    // height.
    if (fitter->verticalFit == Fit::PreferredSize)
        rect->SetSize({rect->Size().x, CalculatePreferredSize().y});
}

// Positions go down from the root: a child group is placed, then lays out its own children.
void LayoutGroup::PlaceTree() {
    PlaceChildren(); // FitTree collected the children just before

    for (const Handle<LayoutGroup>& nested : nestedGroups)
        if (LayoutGroup* group = nested.Get())
            group->PlaceTree();
    RecordState();
}

// Relies on the enum running row by row, three to a row: MiddleRight is 5, so x gives 5 % 3 = 2,
// hence 1, and y gives 5 / 3 = 1, hence 0.5.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// With a width of 100, padding of 10 on both sides, 40 required and centre alignment, the surplus
// is 40 and the start 10 + 20 = 30. Children that need too much make the surplus negative, so
// centred ones overflow both sides equally.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float surplus = At(OwnSize(), axis) - (requiredWithoutPadding + PaddingAlong(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Both anchors meet on one edge, which makes sizeDelta the size itself. The pivot's share is added
// because anchoredPosition places the pivot: position 10, size 40 and pivot 0.5 give x = 30, or y
// = -30 since y points up.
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

// The size is read before the anchors move, so a child that was stretched keeps its current
// extent.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, At(child.Size(), axis));
}

// The first source that answers wins, and an element's 0 counts as set. Asking a nested group
// measures it again on each call, once per axis.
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
