/*
 * Announces a newly opened mode and takes the player there on a tap. Once shown, the tip starts a
 * timer that closes it; the button cancels that timer and runs its own chain of closes instead.
 * `closeLater` holds the pending timer and `going` marks that the button has acted, and both are
 * reset before each showing. SetDesc has to name the mode before a tap, because GoToBtn chooses
 * its destination from that name.
 */
#include "rewards/UITipTop.h"

#include "core/UIGame.h"
#include "platform/engine/scene/CloneMap.h"
#include "rewards/UITipScore.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"

namespace hex::rewards {

namespace {

// Closes `dialog` (animated, nothing brought back) and then runs `next`; a dialog that is
// gone or already hidden is skipped.
void CloseThen(ui::UIDialog* dialog, ui::Callback next) {
    if (dialog && dialog->IsShow())
        dialog->Close(true, false, std::move(next));
    else
        engine::Invoke(next);
}

} // namespace

UITipTop::UITipTop(const UITipTop& other)
    : Cloneable(other), mDesc(other.mDesc), mBtnGoToPlay(other.mBtnGoToPlay) {}

void UITipTop::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mDesc);
    map.Remap(mBtnGoToPlay);
}

void UITipTop::CreatItem() {
    engine::Handle<UITipTop> self(this);
    SetBtnOnClick(mBtnGoToPlay.Get(), [self] {
        if (UITipTop* tip = self.Get())
            tip->GoToBtn();
    });
}

void UITipTop::SetDesc(const std::string& modename) {
    mModeName = modename;
    if (engine::Text* text = mDesc.Get())
        text->text = modename + "! Open Up!";
}

void UITipTop::BeforeShow() {
    going = false;
    // A timer left over from an earlier showing would otherwise close this one too early.
    if (closeLater)
        StopRoutine(*closeLater);
    closeLater.reset();
}

void UITipTop::AfterShow() {
    closeLater = StartRoutine(CloseLater());
}

engine::Routine UITipTop::CloseLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    // The routine is past its wait, so its id is dropped before anyone tries to stop it.
    closeLater.reset();
    if (!going)
        Close(true, false, nullptr);
}

// Tip, result and game screen close one after the other, then the opened mode's menu (or
// home for the rotate family) shows.
void UITipTop::GoToBtn() {
    if (going)
        return;
    going = true;
    if (closeLater)
        StopRoutine(*closeLater);
    closeLater.reset();
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    // Captured by value, so the chain below does not depend on the tip after it has closed.
    const bool brain = mModeName == kBrainMode;
    Close(true, false, [brain] {
        ui::UIControl& control = *ui::UIControl::gUIControl;
        // Each dialog is looked up when its turn comes, not at the tap, so one that has closed in
        // the meantime is skipped.
        CloseThen(control.mTipScore.Get(), [brain] {
            ui::UIControl& c = *ui::UIControl::gUIControl;
            CloseThen(c.uigame.Get(), [brain] {
                ui::UIControl& last = *ui::UIControl::gUIControl;
                if (brain) {
                    if (ui::UIHome* home = last.uihome.Get())
                        home->Show(true, nullptr, nullptr);
                } else {
                    last.ShowMenu(true, last.uihome.Get(), nullptr);
                }
            });
        });
    });
}

} // namespace hex::rewards
