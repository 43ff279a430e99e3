/*
 * Scrolls a content rectangle behind a view by drag, wheel or normalized position, and lets it
 * coast or spring back. UpdateBounds measures view and content in the space of the content's
 * parent, and CalculateOffset uses those boxes to find the correction a move needs, so the bounds
 * must be fresh before it is called. Drag handlers place the content relative to where the drag
 * began; LateUpdate meanwhile estimates the velocity that carries it on after release.
 */
#include "platform/engine/ui/ScrollRect.h"

#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/ui/LayoutGroup.h"

#include <cmath>

namespace hex::engine {

namespace {

// Gaps up to this size count as none, so rounding does not set off a correction.
constexpr float kEpsilon = 0.001f;
constexpr float kStopSpeed = 1; // units per second

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The critically damped spring that eases a stretched content back to its end.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x). From 0 towards 10 at rest, with smoothTime 0.1 and
    // deltaTime 0.05, x is 1 and decay about 0.37, so the result is about 2.6 and the speed about
    // 74.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies past the target as seen from the starting side; stopping there
    // prevents a swing back.
    if ((target - current > 0) == (result > target)) { // overshot
        result = target;
        speed = 0;
    }
    return result;
}

// How far a drag past the end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Grows towards viewSize without reaching it and keeps the sign: 100 past the end of a view of
    // 100 shows as about 35.5.
    if (viewSize <= 0)
        return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

// Drag state, velocity and passThrough are left out, so a copy starts at rest with no drag
// handler.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other), content(other.content), viewport(other.viewport),
      horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia),
      decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

RectTransform* ScrollRect::Content() const {
    GameObject* object = content.Get();
    return object ? object->GetRectTransform() : nullptr;
}

RectTransform& ScrollRect::View() const {
    GameObject* object = viewport.Get();
    if (RectTransform* rect = object ? object->GetRectTransform() : nullptr)
        return *rect;
    return GetGameObject().Rect();
}

// The content's group may not have run its own LateUpdate yet, so it is brought up to date before
// its size is measured.
void ScrollRect::EnsureLayout() const {
    if (RectTransform* rect = Content())
        if (auto* group = rect->GetGameObject().GetComponent<LayoutGroup>();
            group && group->IsActiveAndEnabled())
            group->LayoutIfNeeded();
}

void ScrollRect::UpdateBounds() {
    RectTransform* rect = Content();
    if (!rect) {
        viewBounds = contentBounds = {};
        return;
    }
    // Both boxes share the parent's space, where anchoredPosition also moves, so their differences
    // can be added to it directly. A rotated rectangle is represented by the box around its
    // corners.
    Affine2 toSpace = rect->Parent() ? rect->Parent()->LocalToWorld().Inverse() : Affine2{};
    auto boundsOf = [&](const RectTransform& r) {
        Vector2 corners[4];
        r.WorldCorners(corners);
        Bounds b{toSpace.Apply(corners[0]), toSpace.Apply(corners[0])};
        for (const Vector2& corner : corners) {
            Vector2 p = toSpace.Apply(corner);
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        return b;
    };
    viewBounds = boundsOf(View());
    contentBounds = boundsOf(*rect);
    for (int axis = 0; axis < 2; ++axis) {
        float viewSize = At(viewBounds.Size(), axis);
        float excess = viewSize - At(contentBounds.Size(), axis);
        if (excess <= 0)
            continue;
        // Content shorter than the view is treated as filling it, grown around its pivot. Content
        // from 60 to 100 in a view 100 high, with pivot 1, has excess 60 and centre 80 - 30 = 50,
        // giving 0 to 100: the top edge stays put.
        float centre = (At(contentBounds.min, axis) + At(contentBounds.max, axis)) / 2 -
                       excess * (At(rect->pivot, axis) - 0.5f);
        At(contentBounds.min, axis) = centre - viewSize / 2;
        At(contentBounds.max, axis) = centre + viewSize / 2;
    }
}

// Returns what must be added, after moving by delta, to close a gap at an end. With the view at 0
// to 100 and the content at 10 to 210, toMin is -10 and so is the offset. Content is at least
// view-sized here, so both ends cannot be open at once.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical))
            continue;
        float min = At(contentBounds.min, axis) + At(delta, axis);
        float max = At(contentBounds.max, axis) + At(delta, axis);
        float toMax =
            At(viewBounds.max, axis) - max; // > 0: the content's far end is inside the view
        float toMin = At(viewBounds.min, axis) - min; // < 0: its near end is inside the view
        if (toMin < -kEpsilon)
            At(offset, axis) = toMin;
        else if (toMax > kEpsilon)
            At(offset, axis) = toMax;
    }
    return offset;
}

// Needs a content. The parent's space is used because it does not shift as the content moves under
// the pointer.
Vector2 ScrollRect::PointerInContentParent(Vector2 screen) const {
    const Camera& camera = GetEngine().GetCamera();
    Vector2 world = Camera::CanvasToWorld(camera.ScreenToCanvas(screen));
    Transform* space = Content()->Parent();
    return space ? space->InverseTransformPoint(world) : world;
}

// Needs a content. A locked axis keeps its present value, and the bounds are measured again so
// that later steps see the move.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform& rect = *Content();
    if (!horizontal)
        position.x = rect.anchoredPosition.x;
    if (!vertical)
        position.y = rect.anchoredPosition.y;
    if (position == rect.anchoredPosition)
        return;
    rect.anchoredPosition = position;
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) {
    EnsureLayout();
    UpdateBounds();
    float hidden = At(contentBounds.Size(), axis) - At(viewBounds.Size(), axis);
    float viewMin = At(viewBounds.min, axis), contentMin = At(contentBounds.min, axis);
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= kEpsilon)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 is the left or bottom end, 1 the right or top. A view at 0 to 100 over content at -50 to
    // 150 gives 50 / 100 = 0.5. Content pulled past an end gives a value outside that range.
    return (viewMin - contentMin) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedPosition(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* rect = Content();
    if (!rect)
        return;
    EnsureLayout();
    UpdateBounds();
    float hidden = At(contentBounds.Size(), axis) - At(viewBounds.Size(), axis);
    // With 100 hidden and the view starting at 0, a value of 1 wants the content's near edge at
    // -100; if it is at -50, the position drops by 50. The value is not clamped, and the axis
    // switches are not consulted.
    float wantedMin = At(viewBounds.min, axis) - value * hidden;
    float position = At(rect->anchoredPosition, axis) + wantedMin - At(contentBounds.min, axis);
    if (std::abs(At(rect->anchoredPosition, axis) - position) <= 0.01f)
        return;
    At(rect->anchoredPosition, axis) = position;
    At(velocity, axis) = 0;
    UpdateBounds();
}

void ScrollRect::Notify(DragPhase phase, PointerEventData& data) {
    if (passThrough)
        passThrough(phase, data);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops coasting content, even if no drag follows.
    velocity = {};
}

void ScrollRect::BeginDragAt(Vector2 screen) {
    UpdateBounds();
    // This pair stays fixed for the whole drag. OnDrag works from it instead of adding up steps,
    // so errors do not build up.
    pointerStart = PointerInContentParent(screen);
    contentStart = Content()->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled())
        return;
    // From the press, not from where the drag threshold was passed: the content stays under
    // the finger.
    if (Content())
        BeginDragAt(data.pressPosition);
    Notify(DragPhase::Begin, data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled())
        return;
    if (RectTransform* rect = Content()) {
        // Re-enabled in the middle of a drag, or handed one it did not begin: follow from here.
        if (!dragging)
            BeginDragAt(data.position);
        UpdateBounds();
        Vector2 position = contentStart + (PointerInContentParent(data.position) - pointerStart);
        // The bounds describe the current position, so the move still to be made is passed as
        // delta.
        Vector2 offset = CalculateOffset(position - rect->anchoredPosition);
        // Puts the content exactly at its end. An elastic one then gets back part of the excess:
        // pulled 100 too far in a view of 100, the offset is -100 and it rests about 35.5 past the
        // end.
        position = position + offset;
        if (movementType == MovementType::Elastic)
            for (int axis = 0; axis < 2; ++axis)
                if (At(offset, axis) != 0)
                    At(position, axis) -=
                        RubberDelta(At(offset, axis), At(viewBounds.Size(), axis));
        SetContentPosition(position);
    }
    Notify(DragPhase::Drag, data);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled())
        return;
    // The velocity is kept, and from the next LateUpdate it drives the coasting.
    dragging = false;
    Notify(DragPhase::End, data);
}

void ScrollRect::OnScroll(PointerEventData&, Vector2 wheel) {
    RectTransform* rect = Content();
    if (!IsActiveAndEnabled() || !rect)
        return;
    EnsureLayout();
    UpdateBounds();
    // The content moves against the view: a notch down shows what lies below.
    Vector2 delta{-wheel.x, -wheel.y};
    // With one axis free, the stronger wheel direction drives it: a wheel of (3, 1) on a vertical
    // list gives delta (-3, -1), which becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = -delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = -delta.y;
        delta.y = 0;
    }
    Vector2 position = rect->anchoredPosition + delta * scrollSensitivity;
    // Only clamped content is corrected at once; elastic content may pass its end, and LateUpdate
    // brings it back.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - rect->anchoredPosition);
    SetContentPosition(position);
    scrolling = true;
}

void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* rect = Content();
    if (!rect)
        return;
    // Layout can resize the content, so it comes before measuring; otherwise the offset would be
    // taken from old bounds.
    EnsureLayout();
    UpdateBounds();
    float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    // Also guards the division by deltaTime in the velocity estimate.
    if (deltaTime > 0) {
        Vector2 offset = CalculateOffset({});
        if (!dragging && (offset != Vector2{} || velocity != Vector2{})) {
            Vector2 position = rect->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = At(velocity, axis);
                if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                    // Three times slower in a frame with wheel input, so the spring does not fight
                    // the wheel as hard.
                    float smoothTime = elasticity * (scrolling ? 3.0f : 1.0f);
                    At(position, axis) =
                        SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                   smoothTime, deltaTime);
                    if (std::abs(speed) < kStopSpeed)
                        speed = 0;
                } else if (inertia) {
                    // The power makes the slowdown independent of frame rate: with a rate of
                    // 0.135, a speed of 1000 falls to 135 after one second, however many frames
                    // that took.
                    speed *= std::pow(decelerationRate, deltaTime);
                    if (std::abs(speed) < kStopSpeed)
                        speed = 0;
                    At(position, axis) += speed * deltaTime;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Still measured against the old position, since the content has not been moved
                // yet.
                Vector2 clamp = CalculateOffset(position - rect->anchoredPosition);
                position = position + clamp;
                // Coasting into an end stops there.
                if (clamp.x != 0)
                    velocity.x = 0;
                if (clamp.y != 0)
                    velocity.y = 0;
            }
            SetContentPosition(position);
        }
        if (dragging && inertia) {
            // Blends the drag's latest speed into the velocity, which smooths out jitter. A frame
            // of 0.02 s moves it a fifth of the way; from 0.1 s on, the new speed replaces it.
            Vector2 current = (rect->anchoredPosition - previousPosition) / deltaTime;
            float t = std::min(1.0f, deltaTime * 10);
            velocity = velocity + (current - velocity) * t;
        }
    }
    // Stored outside drags too, so a drag's first estimate covers just the movement since the last
    // frame.
    previousPosition = rect->anchoredPosition;
    scrolling = false;
}

} // namespace hex::engine
