/*
 * Closes the window first, then sends the game to the back.
 */
#include "ui/UIQuitWindow.h"

#include "ads/AdSdk.h"

namespace hex::ui {

void UIQuitWindow::Exit() {
    Close(true, true, nullptr);
    ads::AdSdk::SentToBack();
}

} // namespace hex::ui
