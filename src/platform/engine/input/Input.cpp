/*
 * Queues raw pointer, key, wheel, text and close events and turns them into the state of one
 * frame. The feeding methods only append to `pending`; BeginFrame clears the previous frame's
 * edges, ages the touches and drains the queue through Apply until an event would disturb a press
 * just made. Held states outlive the frame, while the down, up, repeat and taken flags last for
 * one, so BeginFrame has to run before a frame's queries.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>

namespace hex::engine {

void Input::OnMouseMove(Vector2 screenPosition) {
    pending.push_back(
        {Event::Kind::MouseMove, 0, false, 0, TouchPhase::Moved, screenPosition, false, {}});
}

void Input::OnMouseButton(int button, bool down, Vector2 screenPosition) {
    // ChangesAPressOfThisFrame and Apply index the button arrays with this code unchecked, so a
    // button outside 0..2 has to be dropped here.
    if (button < 0 || button >= kMouseButtons)
        return;
    pending.push_back(
        {Event::Kind::MouseButton, button, down, 0, TouchPhase::Began, screenPosition, false, {}});
}

void Input::OnTouch(std::int64_t fingerId, TouchPhase phase, Vector2 screenPosition) {
    pending.push_back({Event::Kind::Touch, 0, false, fingerId, phase, screenPosition, false, {}});
}

void Input::OnKey(Key key, bool down, bool repeat) {
    pending.push_back(
        {Event::Kind::Key, static_cast<int>(key), down, 0, TouchPhase::Began, {}, repeat, {}});
}

void Input::OnMouseWheel(Vector2 notches) {
    pending.push_back({Event::Kind::Wheel, 0, false, 0, TouchPhase::Began, notches, false, {}});
}

void Input::OnTextInput(std::string utf8) {
    if (utf8.empty())
        return;
    pending.push_back(
        {Event::Kind::Text, 0, false, 0, TouchPhase::Began, {}, false, std::move(utf8)});
}

void Input::OnCloseRequest() {
    pending.push_back({Event::Kind::Close, 0, false, 0, TouchPhase::Began, {}, false, {}});
}

void Input::BeginFrame() {
    mouseDown.fill(false);
    mouseUp.fill(false);
    keyDown.fill(false);
    keyRepeat.fill(false);
    keyTaken.fill(false);
    mouseMoved = false;
    backKeyTaken = false;
    closeRequested = false;
    closeRequestTaken = false;
    wheelDelta = {};
    typedText.clear();
    // Touches that ended last frame are gone; the others stand still until they move.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        // UpdateTouch adds to the delta, so it has to start each frame at zero.
        t.deltaPosition = {};
    }

    // A press is seen where it was made: its release or its moves arriving in the same frame
    // wait for the next one (a quick flick still starts on what it pressed).
    while (!pending.empty()) {
        const Event& event = pending.front();
        // Stopping, instead of skipping one event, keeps the queue in order. With a touch's press
        // at x = 10, move to x = 30 and end queued, this frame gets the press alone; the next
        // applies the other two and shows an Ended touch with a delta of 20.
        if (ChangesAPressOfThisFrame(event))
            break;
        Apply(event);
        // `event` refers to the front element, so it is popped only after Apply is done with it.
        pending.pop_front();
    }
}

bool Input::ChangesAPressOfThisFrame(const Event& event) const {
    auto touchBegan = [&](std::int64_t fingerId) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == fingerId && t.phase == TouchPhase::Began;
        });
    };
    switch (event.kind) {
    case Event::Kind::MouseButton:
        return !event.down && mouseDown[static_cast<std::size_t>(event.code)];
    case Event::Kind::MouseMove:
        // All buttons share one mouse position, so a press of any of them holds moves back.
        return std::any_of(mouseDown.begin(), mouseDown.end(), [](bool down) { return down; });
    case Event::Kind::Touch:
        return event.phase != TouchPhase::Began && touchBegan(event.fingerId);
    default:
        // Keys do not wait: one pressed and released within a frame can report GetKeyDown while
        // GetKey is already false.
        return false;
    }
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
    case Event::Kind::MouseMove:
        // Compared before the position is overwritten, so an event at the same spot is no
        // movement.
        mouseMoved = mouseMoved || !(event.position == mousePosition);
        mousePosition = event.position;
        // Hovering makes no touch; only button 0 drags the mouse's finger.
        if (mouseAsTouch && mouseHeld[0])
            UpdateTouch(kMouseFinger, TouchPhase::Moved, event.position);
        break;
    case Event::Kind::MouseButton: {
        auto b = static_cast<std::size_t>(event.code);
        mousePosition = event.position;
        mouseMoved = mouseMoved || event.down;
        // Edges compare the event with the old held state, so mouseHeld is updated after both
        // checks and a repeated down sets no second edge.
        if (event.down && !mouseHeld[b])
            mouseDown[b] = true;
        if (!event.down && mouseHeld[b])
            mouseUp[b] = true;
        mouseHeld[b] = event.down;
        if (mouseAsTouch && b == 0)
            UpdateTouch(kMouseFinger, event.down ? TouchPhase::Began : TouchPhase::Ended,
                        event.position);
        break;
    }
    case Event::Kind::Touch:
        UpdateTouch(event.fingerId, event.phase, event.position);
        break;
    case Event::Kind::Key: {
        auto k = static_cast<std::size_t>(event.code);
        // Ctrl+Q asks to close the window; its Q, repeats included, is no letter for the game.
        if (static_cast<Key>(event.code) == Key::Q && event.down && GetKey(Key::Control)) {
            // keyHeld still holds the state before this event, so auto-repeats do not ask again.
            // keyDown stays unset, though GetKey does report Q as held.
            closeRequested = closeRequested || !keyHeld[k];
            keyHeld[k] = true;
            break;
        }
        if (event.down && !keyHeld[k])
            keyDown[k] = true;
        // A repeat of a key not yet held counts as its press, by the check above.
        if (event.down && event.repeat && keyHeld[k])
            keyRepeat[k] = true;
        keyHeld[k] = event.down;
        break;
    }
    case Event::Kind::Wheel:
        wheelDelta = wheelDelta + event.position;
        break;
    case Event::Kind::Text:
        typedText += event.text;
        break;
    case Event::Kind::Close:
        closeRequested = true;
        break;
    }
}

void Input::UpdateTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == touches.end()) {
            touches.push_back({fingerId, position, {}, TouchPhase::Began});
        } else {
            it->position = position;
            it->phase = TouchPhase::Began;
        }
        return;
    }
    // Moves and ends of a finger with no recorded press are ignored.
    if (it == touches.end())
        return;
    // Several moves in one frame add up: from x = 100 to 104 and then 110 gives 10.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    // The frame's last phase wins; an ended touch stays readable until the next BeginFrame removes
    // it.
    it->phase = phase;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp[static_cast<std::size_t>(button)];
}
bool Input::GetKeyDown(Key key) const {
    auto k = static_cast<std::size_t>(key);
    // Taking a key hides its press, not its held state: GetKey ignores keyTaken.
    return keyDown[k] && !keyTaken[k];
}
bool Input::GetKey(Key key) const {
    return keyHeld[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDownOrRepeat(Key key) const {
    auto k = static_cast<std::size_t>(key);
    return (keyDown[k] || keyRepeat[k]) && !keyTaken[k];
}

} // namespace hex::engine
