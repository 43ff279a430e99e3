/*
 * Turns touches and wheel movement into handler calls on scene objects. Process finds a slot for
 * each finger and drives it through Press, Move and Release, while Wheel raycasts afresh whenever
 * the wheel has turned. Press stores the pressed and dragged objects in the slot; Move works from
 * the stored drag object alone, and Release raycasts again only to decide on a click. Handlers run
 * in the middle of these steps and may change the scene, so objects are read from their handles
 * again between calls.
 */
#include "platform/engine/input/EventSystem.h"

#include "platform/engine/scene/Camera.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/SceneWalk.h"

#include <algorithm>
#include <cmath>

namespace hex::engine {

namespace {

// The cast goes sideways from the handler interface to Component and its result is dereferenced
// unchecked, so a handler must also be a Component. FindHandler ensures this by finding handlers
// among an object's components.
template <class H> GameObject* OwnerOf(H* handler) {
    return handler ? &dynamic_cast<Component*>(handler)->GetGameObject() : nullptr;
}

} // namespace

GameObject* EventSystem::Raycast(const Scene& scene, const Camera& camera, Vector2 screen) const {
    Vector2 canvas = camera.ScreenToCanvas(screen);
    Vector2 world = Camera::CanvasToWorld(canvas);
    GameObject* hit = nullptr;
    // A later node overwrites an earlier hit, which is how the topmost object wins. The returns
    // inside the lambda end only the current node's test, not the walk.
    WalkScene(scene, [&](const WalkNode& node) {
        if (!node.blocksRaycasts)
            return;
        // Clips and graphics are tested in canvas coordinates, colliders in world coordinates.
        if (node.hasClip && !node.clip.Contains(canvas))
            return;
        for (const auto& c : node.object.Components()) {
            if (!c->IsActiveAndEnabled())
                continue;
            if (c->GetRole() == Component::Role::Graphic) {
                if (static_cast<Graphic&>(*c).raycastTarget &&
                    InsideConvexQuad(node.CanvasQuad().p, canvas)) {
                    hit = &node.object;
                    return;
                }
            } else if (c->GetRole() == Component::Role::Collider) {
                // An object shown off its place (a piece flying back) takes a press
                // where it is seen as well as at its place.
                const auto& collider = static_cast<Collider2D&>(*c);
                // Maps the pointer back through the object's shown offset, so the collider can be
                // tested at its own place. When nothing is offset both points are equal and the
                // second test is skipped.
                const Vector2 shown = node.object.GetTransform().FromShown(world);
                if (collider.OverlapPoint(world) ||
                    (shown != world && collider.OverlapPoint(shown))) {
                    hit = &node.object;
                    return;
                }
            }
        }
    });
    return hit;
}

// Returns the active slot of this finger, else resets a free one, else grows the list. The slot
// comes back inactive unless the finger is already down; only Press activates it. Growing may move
// the slots, so a reference must not be kept across another call.
EventSystem::Pointer& EventSystem::PointerFor(std::int64_t id) {
    for (Pointer& p : pointers)
        if (p.active && p.data.pointerId == id)
            return p;
    for (Pointer& p : pointers)
        if (!p.active) {
            p = Pointer{};
            p.data.pointerId = id;
            return p;
        }
    pointers.push_back(Pointer{});
    pointers.back().data.pointerId = id;
    return pointers.back();
}

void EventSystem::Process(Scene& scene, const Input& input, const Camera& camera) {
    pointerOverObject = false;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer& pointer = PointerFor(touch.fingerId);
        // For a new slot this is measured from a default position and means nothing; Press zeroes
        // it.
        pointer.data.delta = touch.position - pointer.data.position;
        pointer.data.position = touch.position;
        switch (touch.phase) {
        case TouchPhase::Began:
            Press(scene, camera, pointer);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (pointer.active)
                Move(pointer);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (pointer.active) {
                // The last position goes through Move first, so a touch that crosses the drag
                // threshold only as it lifts becomes a drag and not a click.
                Move(pointer);
                Release(scene, camera, pointer);
            }
            break;
        }
        if (pointer.active)
            pointerOverObject = true;
    }
    Wheel(scene, input, camera);
}

void EventSystem::Wheel(Scene& scene, const Input& input, const Camera& camera) {
    Vector2 wheel = input.WheelDelta();
    if (wheel.x == 0 && wheel.y == 0)
        return;
    wheelData.position = input.MousePosition();
    GameObject* hit = Raycast(scene, camera, wheelData.position);
    Execute<ScrollHandler>(OwnerOf(FindHandler<ScrollHandler>(hit)),
                           [&](ScrollHandler& h) { h.OnScroll(wheelData, wheel); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected.Get();
    if (previous == object)
        return;
    // Set first, so a hook that selects something else is not undone below.
    selected = object;
    Execute<DeselectHandler>(previous, [](DeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else; this object is then no longer the selected one
    // and must not hear OnSelect.
    if (object && selected.Get() == object)
        Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Press(Scene& scene, const Camera& camera, Pointer& pointer) {
    PointerEventData& data = pointer.data;
    pointer.active = true;
    data.pressPosition = data.position;
    data.delta = {};
    data.dragging = false;
    data.eligibleForClick = true;
    GameObject* hit = Raycast(scene, camera, data.position);
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A press anywhere else, even on nothing, ends the keyboard focus of a text field.
    SetSelectedGameObject(OwnerOf(FindHandler<SelectHandler>(hit)));
    if (!hit)
        return;
    // Both are fixed before any handler runs: a handler may change what lies under the pointer.
    GameObject* pressObject = OwnerOf(FindHandler<PointerDownHandler>(hit));
    // An object with only a click handler can still be the pressed one. pressObject stays
    // separate, so OnPointerDown goes out only when a down handler was found.
    data.pointerPress = pressObject ? pressObject : OwnerOf(FindHandler<PointerClickHandler>(hit));
    data.pointerDrag = OwnerOf(FindHandler<DragHandler>(hit));
    Execute<PointerDownHandler>(pressObject, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    Execute<InitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* dragObject = data.pointerDrag.Get();
    if (!dragObject)
        return;
    if (!data.dragging) {
        // The distance is taken from the press point, not the last position, so slow movement adds
        // up. From (100, 100) to (106, 108) is exactly 10 and starts the drag.
        if ((data.position - data.pressPosition).Length() < kDragThresholdPixels)
            return;
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<BeginDragHandler>(dragObject, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Runs in the same pass as OnBeginDrag, so the movement that starts a drag is also delivered
    // as OnDrag. A finger at rest sends nothing.
    if (data.delta.x != 0 || data.delta.y != 0)
        Execute<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Scene& scene, const Camera& camera, Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (GameObject* pressed = data.pointerPress.Get()) {
        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* hit = Raycast(scene, camera, data.position);
        GameObject* clickObject = OwnerOf(FindHandler<PointerClickHandler>(hit));
        // A click needs the release to resolve to the same object as the press, with no drag
        // begun. The handle is read again because OnPointerUp has just run.
        if (clickObject && data.eligibleForClick && clickObject == data.pointerPress.Get())
            Execute<PointerClickHandler>(clickObject,
                                         [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        Execute<EndDragHandler>(data.pointerDrag.Get(),
                                [&](EndDragHandler& h) { h.OnEndDrag(data); });
    // Hands the slot back to PointerFor for reuse, so this must come after the last handler that
    // receives data.
    pointer.active = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

} // namespace hex::engine
