/*
 * Links the two guides: closing the rotate guide through Next opens the drag guide.
 */
#include "rewards/UIGuides.h"

#include "ui/UIControl.h"

namespace hex::rewards {

void UITipRotateGuide::Next() {
    Close(true, false, [] { ui::UIControl::gUIControl->ShowTipDragGuide(true, nullptr, nullptr); });
}

void UITipDragGuide::Next() {
    Close(true, false, nullptr);
}

} // namespace hex::rewards
