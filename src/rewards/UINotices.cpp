/*
 * Adds the click sound to the lock tip and lets the quit tip leave a game that is still showing.
 */
#include "rewards/UINotices.h"

#include "core/UIGame.h"
#include "ui/UIControl.h"

namespace hex::rewards {

void UITipLock::DoClose() {
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    UIDialog::DoClose();
}

void UITipQuit::ClickToQuit() {
    Close(true, false, [] {
        if (core::UIGame* game = ui::UIControl::gUIControl->uigame.Get(); game && game->IsShow())
            game->DoClose();
    });
}

} // namespace hex::rewards
