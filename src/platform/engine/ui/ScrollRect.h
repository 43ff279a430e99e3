#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/input/PointerEvents.h"

#include <functional>

namespace hex::engine {

class GameObject;
class RectTransform;

// A scroll view: dragging (or the wheel) moves the content rectangle inside the viewport.
// After a drag the content coasts and slows down (velocity *= decelerationRate ^ seconds);
// at the ends it stops (clamped) or springs back (elastic). Normalised positions run from
// 0 (left, bottom) to 1 (right, top). All lengths are in the content's parent's units; the
// content is expected to be a child of the viewport.
class ScrollRect : public Cloneable<ScrollRect>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class DragPhase { Begin, Drag, End };
    // Told of every drag event this scroll view takes, after it has moved.
    using DragPassThrough = std::function<void(DragPhase, PointerEventData&)>;

    Handle<GameObject> content;
    Handle<GameObject> viewport; // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40; // units per wheel notch

    // A copy made by Instantiate has none: the listener belongs to the code that set it.
    void SetDragPassThrough(DragPassThrough listener) { passThrough = std::move(listener); }

    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    Vector2 NormalizedPosition() {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(Vector2 value);

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data, Vector2 wheel) override;
    void RemapReferences(const CloneMap& map) override;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform* Content() const;
    RectTransform& View() const;
    void EnsureLayout() const;
    // Both rectangles in the content's parent's space; a content smaller than the view
    // counts as the view's size, placed by its pivot.
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 PointerInContentParent(Vector2 screen) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);
    void Notify(DragPhase phase, PointerEventData& data);
    void BeginDragAt(Vector2 screen);

    DragPassThrough passThrough;
    Bounds viewBounds;
    Bounds contentBounds;
    Vector2 velocity;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool dragging = false;
    bool scrolling = false;
};

} // namespace hex::engine
