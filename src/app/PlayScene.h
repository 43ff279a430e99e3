#pragma once

#include <string>
#include <vector>

namespace hex::ui {
class UIControl;
}

namespace hex::app {

// A direct start (--play FAMILY CHAPTER LEVEL): the controller's selection is set and the
// game screen is shown on the level, with level selection, menu and home behind it, so
// that the back key walks back to the home screen. False, with a log line, when the
// family, chapter or level is not one the game has.
bool StartLevel(ui::UIControl& control, const std::vector<std::string>& play);

} // namespace hex::app
