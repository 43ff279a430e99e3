/*
 * Asks the shared UIControl for normal music before the login screen shows.
 */
#include "ui/UILogin.h"

#include "ui/UIControl.h"

namespace hex::ui {

void UILogin::BeforeShow() {
    UIControl::gUIControl->MusicIsNormal();
}

} // namespace hex::ui
