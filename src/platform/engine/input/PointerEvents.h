#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/Math.h"

#include <cstdint>

namespace hex::engine {

class GameObject;

// One pointer's press as the event system sees it. Positions are screen pixels.
struct PointerEventData {
    std::int64_t pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Handle<GameObject> pointerPress; // the object that took the press
    Handle<GameObject> pointerDrag;  // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Components implement the events they take. The event system hands an event to the first
// object, from the one hit upwards through its parents, that has a handler for it.
class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Told at the press when the object may take a drag (a scroll view stops coasting).
class InitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};

// Mouse wheel over the object (scroll views).
class ScrollHandler {
public:
    virtual void OnScroll(PointerEventData& data, Vector2 wheel) = 0;

protected:
    ~ScrollHandler() = default;
};

// The selected object takes the keyboard (text fields). A press selects the first object
// from the one hit upwards with a SelectHandler, or nothing; the previous one is deselected.
class SelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~SelectHandler() = default;
};

class DeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~DeselectHandler() = default;
};

} // namespace hex::engine
