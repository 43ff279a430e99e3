#pragma once

#include "platform/engine/Math.h"

#include <string_view>
#include <vector>

namespace hex::engine {

class GameObject;
class RectTransform;

// How an object is shown on top of where it is: moved by `offset` (parent's local units),
// turned by `rotation` degrees more and scaled by `scale`. Drawing and presses see it;
// positions, physics and everything the game decides do not. Motion eases it back to none.
struct DisplayPose {
    Vector2 offset;
    float rotation = 0;
    float scale = 1;
    bool IsNone() const { return offset == Vector2{} && rotation == 0 && scale == 1; }
};

// Position, turn and scale of an object relative to its parent, and its place among its
// siblings (the first sibling is drawn first). Rotation is about the screen axis in
// degrees, positive counter-clockwise. Math is y-up.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }
    virtual RectTransform* AsRect() { return nullptr; }

    // Hierarchy.
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local values.
    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 position) { localPosition = position; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale) { localScale = scale; }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    void Rotate(float degrees) { localRotation += degrees; }

    const DisplayPose& GetDisplayPose() const { return displayPose; }
    void SetDisplayPose(const DisplayPose& pose) { displayPose = pose; }
    // The world point of the object's own place that its display pose shows at `world`:
    // its offset and scale undone. A display turn is not, so an object mid-turn takes
    // presses where it will stand.
    Vector2 FromShown(Vector2 world) const;

    // World values.
    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float WorldRotation() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const {
        return LocalToWorld().Inverse().Apply(world);
    }

protected:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    float localRotation = 0;
    DisplayPose displayPose;

    void DetachFromParent();
    void AttachTo(Transform* newParent, int index);
};

// A transform laid out in its parent's rectangle: anchors and pivot in 0..1 of the parent's
// and its own size, anchored position of the pivot from the anchors, size delta beyond the
// anchors' span.
class RectTransform : public Transform {
public:
    using Transform::Transform;
    RectTransform* AsRect() override { return this; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // Size of this rectangle, given its parent's size.
    Vector2 SizeIn(Vector2 parentSize) const;
    Vector2 Size() const;
    // The rectangle in local units, relative to the pivot.
    Rect LocalRect() const;
    // Where the pivot sits in the parent's local space, given the parent rectangle.
    Vector2 PivotPositionIn(Vector2 parentSize, Vector2 parentPivot) const;
    // The rectangle's four corners in world units: lower-left, lower-right, upper-right,
    // upper-left.
    void WorldCorners(Vector2 (&corners)[4]) const;
    void SetSize(Vector2 size); // keeps anchors, changes size delta
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent.
    void Fill();

private:
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    float localZ = 0;
};

} // namespace hex::engine
