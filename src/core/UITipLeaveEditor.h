#pragma once

#include "ui/dialog/UIPopup.h"

namespace hex::core {

// "Leave Editor?", asked when the level line has changes: Leave ends the run; Stay and the
// back key close the question and keep the editor open.
class UITipLeaveEditor : public engine::Cloneable<UITipLeaveEditor, ui::UIPopup> {
public:
    void Leave();
};

} // namespace hex::core
