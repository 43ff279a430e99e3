#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

namespace hex::engine {

class RectTransform;
class Transform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Arranges the active children of its object, from the upper-left corner inwards. It lays
// out in LateUpdate only when something it can see changed: the children, their active
// flags or sizes, its own size, its settings, or a nested group below it. Laid-out children
// get upper-left anchors. A ContentSizeFitter on the same object sizes it to fit first.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Lays out at once, nested groups included.
    void LayoutNow();
    // Lays out if something changed; true when it did.
    bool LayoutIfNeeded();
    // For changes the check cannot see, such as a LayoutElement's numbers.
    void SetDirty() { laidOutValid = false; }
    // What the children need, padding included.
    Vector2 PreferredSize();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { LayoutIfNeeded(); }

    virtual Vector2 CalculatePreferredSize() const = 0;
    virtual void PlaceChildren() = 0;
    virtual void HashSettings(std::uint64_t& hash) const = 0;

    // The children being laid out: active rectangles not marked to be ignored.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }
    Vector2 OwnSize() const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    // 0, 0.5 or 1 of the free space goes before the children; along y, 0 is the top.
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Positions measured from the upper-left corner, y downwards.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    // A LayoutElement's number, a nested group's need, a sprite's size, else 0.
    static float PreferredOf(RectTransform& child, int axis);
    static float FlexibleOf(RectTransform& child, int axis);
    static void Hash(std::uint64_t& hash, float value);
    static void Hash(std::uint64_t& hash, std::uint64_t value);

private:
    struct ChildState {
        const Transform* transform;
        Vector2 size;
        bool active;
    };

    void CollectChildren();
    std::uint64_t SettingsSignature() const;
    // Its size, settings and children as they were when it last laid out.
    bool Unchanged() const;
    void RecordState();
    bool NeedsLayout() const;
    void FitTree();
    void PlaceTree();
    void MarkParentDirty();

    std::vector<RectTransform*> rectChildren;
    std::vector<Handle<LayoutGroup>> nestedGroups;
    std::vector<ChildState> laidOutChildren;
    Vector2 laidOutSize;
    std::uint64_t laidOutSettings = 0;
    bool laidOutValid = false;
};

} // namespace hex::engine
