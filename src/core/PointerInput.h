#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/input/Input.h"

namespace hex::engine {
class Input;
}

namespace hex::core {

// The pointer as the controller's input style reads it: the first touch on a phone, the
// primary mouse button in an editor run.
struct PointerInput {
    // A press is held: at least one touch, or the primary button down.
    static bool Held(const engine::Input& input);
    // Where the press is, in screen pixels.
    static engine::Vector2 Position(const engine::Input& input);
    // The press ended this frame.
    static bool Released(const engine::Input& input);
};

} // namespace hex::core
