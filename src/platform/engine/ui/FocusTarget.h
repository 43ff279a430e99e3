#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/input/Input.h"

#include <optional>

namespace hex::engine {

// What the keyboard focus can rest on: a button, a toggle, a piece of the game. A component
// that is one is found on its object by the focus navigator.
class FocusTarget {
public:
    virtual ~FocusTarget() = default;
    // Takes the focus now (active and interactable).
    virtual bool CanFocus() const = 0;
    // The focused target hears Enter, Space, the arrows and the letters first; true when it
    // acted on the key.
    virtual bool OnFocusKey(Key key) = 0;
    virtual void OnFocusLost() {}
    // Where reading order places it, in canvas units; none: where it is drawn.
    virtual std::optional<Rect> ReadingOrderArea() const { return std::nullopt; }
};

// A screen or pop-up: the focus moves among the targets of the topmost one, and comes back
// to where it was when a pop-up over it closes.
class FocusScope {
public:
    virtual ~FocusScope() = default;
};

} // namespace hex::engine
