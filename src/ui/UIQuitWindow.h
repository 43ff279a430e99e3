#pragma once

#include "ui/dialog/UIPopup.h"

namespace hex::ui {

// "Leave the game?": Exit leaves, the close button and the back key stay.
class UIQuitWindow : public engine::Cloneable<UIQuitWindow, UIPopup> {
public:
    // Closes the window, then leaves the game.
    void Exit();
};

} // namespace hex::ui
