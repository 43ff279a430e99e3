/*
 * Computes positions, rotations and scales through the hierarchy, and lays out rectangles from
 * anchors, pivot and size. World values are worked out on request by climbing the parents; nothing
 * is cached, so a change needs no invalidation. The x and y axes go through 2D matrices, while z
 * is carried separately. Parent pointers and child lists must always agree, which AttachTo and
 * DetachFromParent maintain together.
 */
#include "platform/engine/scene/Transform.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hex::engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    assert(newParent != this && (!newParent || !newParent->IsChildOf(*this)));
    // World values must be read before the move, while the old parents still apply.
    Vector3 world = Position();
    float worldRotation = WorldRotation();
    Vector3 lossy = LossyScale();
    gameObject->MoveUnder(newParent);
    if (worldPositionStays) {
        float parentRotation = parent ? parent->WorldRotation() : 0;
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        localRotation = worldRotation - parentRotation;
        // With a world scale of 3 under a parent scaled by 2, the local scale becomes 1.5. A zero
        // parent scale cannot be divided out, so the world value is used as it is.
        localScale = {parentScale.x != 0 ? lossy.x / parentScale.x : lossy.x,
                      parentScale.y != 0 ? lossy.y / parentScale.y : lossy.y,
                      parentScale.z != 0 ? lossy.z / parentScale.z : lossy.z};
        SetPosition(world);
    }
}

void Transform::DetachFromParent() {
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
}

// Does not leave a previous parent, so detach first. A negative or too large index appends, and a
// null parent just clears the link; listing the object as a root is the caller's job.
void Transform::AttachTo(Transform* newParent, int index) {
    parent = newParent;
    if (!parent)
        return;
    auto& siblings = parent->children;
    if (index < 0 || index > static_cast<int>(siblings.size()))
        index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
}

// Matches one path segment per level among direct children, active or not. The first child with
// the name is taken without backtracking: if two are called "A" and only the second holds "B",
// "A/B" finds nothing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children) {
            if (child->gameObject->GetName() == name) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child. SetParent's check for cycles
    // depends on that.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent) {
        auto& siblings = parent->children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) -
                                siblings.begin());
    }
    return gameObject->GetScene().RootIndex(*this);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        gameObject->GetScene().SetRootIndex(*this, index);
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The clamp follows the removal, so the index means the final position among the siblings.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

Affine2 Transform::LocalMatrix() const {
    Vector3 p = LocalPosition();
    return Affine2::Trs({p.x, p.y}, localRotation, {localScale.x, localScale.y});
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (const Transform* t = parent; t; t = t->parent)
        m = t->LocalMatrix() * m;
    return m;
}

// Turns a point on the object as displayed into the matching point without its display offset and
// scale. In the parent's space, with origin 10, offset 5 and scale 2, a shown 35 becomes 10 + (35
// - 10 - 5) / 2 = 20.
Vector2 Transform::FromShown(Vector2 world) const {
    if (displayPose.offset == Vector2{} && displayPose.scale == 1)
        return world;
    Vector2 local = parent ? parent->InverseTransformPoint(world) : world;
    const Vector2 origin = LocalPosition().XY();
    // A zero display scale cannot be undone, so 1 stands in to avoid the division.
    const float scale = displayPose.scale != 0 ? displayPose.scale : 1;
    local = origin + (local - origin - displayPose.offset) / scale;
    return parent ? parent->TransformPoint(local) : local;
}

Vector3 Transform::Position() const {
    Vector2 xy = parent ? parent->LocalToWorld().Apply(LocalPosition().XY()) : LocalPosition().XY();
    float z = LocalPosition().z;
    for (const Transform* t = parent; t; t = t->parent)
        z = t->LocalPosition().z + z * t->localScale.z;
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 world) {
    Vector2 local = parent ? parent->LocalToWorld().Inverse().Apply(world.XY()) : world.XY();
    float z = world.z;
    if (parent) {
        Vector3 parentWorld = parent->Position();
        float scaleZ = parent->LossyScale().z;
        // Reverses the depth rule in Position: (10 - 4) / 2 = 3. Under a zero z scale no local
        // depth can reach the target, so 0 is used.
        z = scaleZ != 0 ? (world.z - parentWorld.z) / scaleZ : 0;
    }
    SetLocalPosition({local.x, local.y, z});
}

// Multiplies the scales axis by axis and ignores rotation between levels.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* t = parent; t; t = t->parent)
        s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
    return s;
}

float Transform::WorldRotation() const {
    float r = localRotation;
    for (const Transform* t = parent; t; t = t->parent)
        r += t->localRotation;
    return r;
}

// The anchors span a share of the parent and sizeDelta is added to it. Anchors 0 and 1 in a 200
// wide parent with a delta of -20 give 180.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vector2 RectTransform::Size() const {
    // Fixed anchors do not depend on the parent: skip the walk up the hierarchy.
    if (anchorMin == anchorMax)
        return sizeDelta;
    return SizeIn(ParentSize());
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotPositionIn(Vector2 parentSize, Vector2 parentPivot) const {
    // The anchor reference point, between the two anchors at the pivot's fraction.
    Vector2 reference{Lerp(anchorMin.x, anchorMax.x, pivot.x),
                      Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    // The parent's pivot is the origin of its space. With both anchors at 1, a 200 wide parent
    // pivoted at 0.5 and an anchored x of -10, the result is 0.5 * 200 - 10 = 90.
    return {(reference.x - parentPivot.x) * parentSize.x + anchoredPosition.x,
            (reference.y - parentPivot.y) * parentSize.y + anchoredPosition.y};
}

Vector2 RectTransform::ParentSize() const {
    // A missing or plain parent counts as zero size, so anchors then contribute nothing. A
    // stretched parent has to ask its own parent in turn.
    RectTransform* rectParent = parent ? parent->AsRect() : nullptr;
    return rectParent ? rectParent->Size() : Vector2{};
}

Vector2 RectTransform::ParentPivot() const {
    RectTransform* rectParent = parent ? parent->AsRect() : nullptr;
    return rectParent ? rectParent->pivot : Vector2{0.5f, 0.5f};
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 parentPivot = ParentPivot();
    Vector2 reference{Lerp(anchorMin.x, anchorMax.x, pivot.x),
                      Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    // The parent's size would be multiplied by zero here, so the climb to find it can be skipped.
    if (reference == parentPivot)
        return {anchoredPosition.x, anchoredPosition.y, localZ};
    Vector2 p = PivotPositionIn(ParentSize(), parentPivot);
    return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Where the pivot would lie with no anchored offset. If that is 100 and 90 is asked for, the
    // anchored position becomes -10.
    Vector2 atZero = PivotPositionIn(ParentSize(), ParentPivot()) - anchoredPosition;
    anchoredPosition = position.XY() - atZero;
    localZ = position.z;
}

void RectTransform::WorldCorners(Vector2 (&corners)[4]) const {
    Rect r = LocalRect();
    Affine2 m = LocalToWorld();
    // Corners run around the rectangle from the minimum x and y, in the same order as
    // WalkNode::CanvasQuad.
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.XMax(), r.y});
    corners[2] = m.Apply({r.XMax(), r.YMax()});
    corners[3] = m.Apply({r.x, r.YMax()});
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize = ParentSize();
    // Solves SizeIn for sizeDelta: a width of 180 stretched across a 200 wide parent stores -20.
    // The result holds for the parent's present size, and a stretched rectangle still follows
    // later changes.
    sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                 size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

// Makes the rectangle coincide with its parent's whatever the two pivots are, so the pivot is left
// alone.
void RectTransform::Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace hex::engine
