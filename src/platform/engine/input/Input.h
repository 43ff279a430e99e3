#pragma once

#include "platform/engine/Math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace hex::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Shift and Control are the modifier state; A, C, V, X serve the text field's shortcuts; the
// arrows, Tab, Enter, Space and the letters and digits after S move the focus and play a
// piece. Digit9 stays last: it sizes the key tables.
enum class Key {
    Escape,
    AndroidBack,
    F12,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    Shift,
    Control,
    A,
    C,
    V,
    X,
    S,
    Up,
    Down,
    Tab,
    Space,
    Q,
    E,
    D,
    R,
    H,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9
};

// Pointer and key state of the current frame. The backend (or the test host) feeds raw
// events between frames; the game reads the state during the frame. On desktop the mouse
// is also reported as the first touch.
class Input {
public:
    static constexpr int kMouseButtons = 3;
    // The finger id of the mouse when it is reported as the first touch.
    static constexpr std::int64_t kMouseFinger = -1;

    // Feeding, between frames.
    void OnMouseMove(Vector2 screenPosition);
    void OnMouseButton(int button, bool down, Vector2 screenPosition);
    void OnTouch(std::int64_t fingerId, TouchPhase phase, Vector2 screenPosition);
    // A repeat is the system's auto-repeat of a held key (editing keys act on it).
    void OnKey(Key key, bool down, bool repeat = false);
    // Wheel notches: y > 0 away from the user, x > 0 to the right.
    void OnMouseWheel(Vector2 notches);
    // Text the keyboard typed (UTF-8), as the window's text input reports it.
    void OnTextInput(std::string utf8);
    void SetMouseAsTouch(bool enabled) { mouseAsTouch = enabled; }
    // The window's close button (Ctrl+Q, fed as keys, asks the same).
    void OnCloseRequest();

    // Applies the events fed since the last frame. A press and its release or moves arriving
    // in the same frame are split over two frames, so a quick tap is still seen as held and
    // a quick flick as pressed where it started.
    void BeginFrame();

    // Queries, during the frame.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return mousePosition; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    // Went down or repeated this frame.
    bool GetKeyDownOrRepeat(Key key) const;
    // Takes a press or repeat of this frame: afterwards GetKeyDown and GetKeyDownOrRepeat
    // report it to nobody else (the focus moved by an arrow does not also turn the page).
    void TakeKey(Key key) { keyTaken[static_cast<std::size_t>(key)] = true; }
    // The mouse moved or a button went down this frame.
    bool MouseMoved() const { return mouseMoved; }
    bool ShiftHeld() const { return GetKey(Key::Shift); }
    bool ControlHeld() const { return GetKey(Key::Control); }
    Vector2 WheelDelta() const { return wheelDelta; }
    // Everything typed since the last frame, in order.
    const std::string& TypedText() const { return typedText; }
    // Escape on desktop, the back key on Android.
    bool BackKeyDown() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::AndroidBack); }
    // True for the first caller in a frame in which the back key went down: one press is
    // acted on by one receiver only. While a system sheet holds the key, only it is given it.
    bool TakeBackKey(bool byHolder = false) {
        if (!BackKeyDown() || backKeyTaken || (backKeyHolders > 0 && !byHolder))
            return false;
        backKeyTaken = true;
        return true;
    }
    // True for the first caller in a frame in which the player asked to close the window: a
    // screen with something to lose takes it to ask first. The engine quits on one nobody took.
    bool TakeCloseRequest() {
        const bool asked = closeRequested && !closeRequestTaken;
        closeRequestTaken = closeRequestTaken || asked;
        return asked;
    }
    void HoldBackKey() { ++backKeyHolders; }
    void ReleaseBackKey() {
        if (backKeyHolders > 0)
            --backKeyHolders;
    }

private:
    struct Event {
        enum class Kind { MouseMove, MouseButton, Touch, Key, Wheel, Text, Close } kind;
        int code = 0;
        bool down = false;
        std::int64_t fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position; // the notches for Wheel
        bool repeat = false;
        std::string text;
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Digit9) + 1;

    bool ChangesAPressOfThisFrame(const Event& event) const;
    void Apply(const Event& event);
    void UpdateTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position);

    std::deque<Event> pending;
    std::vector<Touch> touches;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    std::array<bool, kKeys> keyHeld{};
    std::array<bool, kKeys> keyDown{};
    std::array<bool, kKeys> keyRepeat{};
    std::array<bool, kKeys> keyTaken{};
    Vector2 mousePosition;
    Vector2 wheelDelta;
    std::string typedText;
    bool mouseAsTouch = true;
    bool mouseMoved = false;
    bool backKeyTaken = false;
    int backKeyHolders = 0;
    bool closeRequested = false;
    bool closeRequestTaken = false;
};

} // namespace hex::engine
