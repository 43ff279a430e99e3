#pragma once

#include "ui/dialog/UIPopup.h"

namespace hex::rewards {

// How to turn a piece: shown over the first rotate level until it is finished.
class UITipRotateGuide : public engine::Cloneable<UITipRotateGuide, ui::UIPopup> {
public:
    // Closes, then shows the drag guide.
    void Next();
};

// How to drag a piece onto the board; follows the rotate guide.
class UITipDragGuide : public engine::Cloneable<UITipDragGuide, ui::UIPopup> {
public:
    void Next();
};

} // namespace hex::rewards
