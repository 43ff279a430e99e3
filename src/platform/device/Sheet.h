#pragma once

#include <functional>
#include <string>

namespace hex::engine {
class Engine;
}

namespace hex::device {

// What a system sheet shows: a title, a line of detail and two buttons, the right one the
// positive answer.
struct SheetContent {
    std::string name;
    std::string title;
    std::string detail;
    std::string backLabel;
    std::string confirmLabel;
};

// A sheet over the game, drawn above everything and taking the presses, as a system dialog
// does. It answers once (the confirm button: true; the back button or the back key: false)
// and then removes itself.
void ShowSheet(engine::Engine& engine, const SheetContent& content,
               std::function<void(bool confirmed)> answer);

} // namespace hex::device
