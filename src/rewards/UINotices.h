#pragma once

#include "ui/dialog/UIPopup.h"

namespace hex::rewards {

// The Rotate button below 30 stars.
class UITipLock : public engine::Cloneable<UITipLock, ui::UIPopup> {
public:
    // Clicks, then the standard close.
    void DoClose() override;
};

// The rotate family has just opened.
class UITipGetBrainMode : public engine::Cloneable<UITipGetBrainMode, ui::UIPopup> {};

// A rewarded video is starting.
class UITipVideoOpen : public engine::Cloneable<UITipVideoOpen, ui::UIPopup> {};

// No rewarded video can be shown now.
class UITipVideoUnavailable : public engine::Cloneable<UITipVideoUnavailable, ui::UIPopup> {};

// "Leave this level?" over the game screen.
class UITipQuit : public engine::Cloneable<UITipQuit, ui::UIPopup> {
public:
    // Closes the tip, then closes the game screen back to the screen it came from.
    void ClickToQuit();
};

} // namespace hex::rewards
