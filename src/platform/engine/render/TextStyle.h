#pragma once

namespace hex::engine {

struct TextStyle {
    enum class Align { Left, Center, Right };

    int fontSize = 32; // in the element's own units
    bool bold = false;
    Align align = Align::Center;
    // World scale of the element: the text is drawn fontSize * scale canvas units tall, so
    // a dialog that pops in with a scale tween takes its texts along.
    float scale = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

} // namespace hex::engine
