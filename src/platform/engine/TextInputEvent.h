#pragma once

#include <string_view>

namespace hex::engine {

// What the keyboard asks of the focused text field while text input is on.
struct TextInputEvent {
    enum class Kind {
        Insert,
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Submit,
        SelectAll,
        Copy,
        Cut,
        Paste
    };

    Kind kind = Kind::Insert;
    std::string_view text; // Insert: the typed UTF-8 text; valid during the call only
    bool shift = false;    // Left, Right, Home, End: extend the selection
};

} // namespace hex::engine
