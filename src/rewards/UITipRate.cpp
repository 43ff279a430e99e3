/*
 * Asks for a star rating and rewards it. A tapped star goes through its handler to StarMark, which
 * closes the tip, reports the number to RateController and opens the gift pop-up. CloseDialog
 * leaves without rating or gift. Both ways share the answered flag, so one showing has one
 * outcome, and both pass on the waiting callback.
 */
#include "rewards/UITipRate.h"

#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "rewards/RateController.h"
#include "ui/UIControl.h"

#include <string>

namespace hex::rewards {

// Copies just the widget handles. The callback is left out, so a copy does not run the one waiting
// on its source.
UITipRate::UITipRate(const UITipRate& other)
    : Cloneable(other), mBtnClose(other.mBtnClose), mStars(other.mStars) {}

void UITipRate::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mBtnClose);
    for (auto& star : mStars)
        map.Remap(star);
}

void UITipRate::CreatItem() {
    engine::Handle<UITipRate> self(this);
    SetBtnOnClick(mBtnClose.Get(), [self] {
        if (UITipRate* tip = self.Get())
            tip->CloseDialog();
    });
    // Init sets the flag back to true only when it finds exactly five stars; otherwise BeforeShow
    // tries again. The flag also keeps BeforeShow from adding the listeners twice.
    init = false;
    Init();
}

void UITipRate::Init() {
    if (mStars.size() != 5)
        return;
    using Handler = void (UITipRate::*)(bool);
    // Handler order follows star order: mStars[2] calls StarThree, which reports 3.
    constexpr Handler handlers[] = {&UITipRate::StarOne, &UITipRate::StarTwo, &UITipRate::StarThree,
                                    &UITipRate::StarFour, &UITipRate::StarFive};
    engine::Handle<UITipRate> self(this);
    for (std::size_t i = 0; i < mStars.size(); ++i)
        if (engine::Toggle* star = mStars[i].Get())
            star->onValueChanged.AddListener([self, handler = handlers[i]](bool ison) {
                if (UITipRate* tip = self.Get())
                    (tip->*handler)(ison);
            });
    init = true;
}

void UITipRate::BeforeShow() {
    if (!init)
        Init();
    // Opens the tip for a new answer. The stars are cleared without notifying, so the reset does
    // not call the handlers.
    answered = false;
    for (const auto& handle : mStars)
        if (engine::Toggle* star = handle.Get())
            star->SetIsOnWithoutNotify(false);
}

void UITipRate::StarOne(bool ison) {
    // Switching a star off also raises the event, and is ignored.
    if (ison)
        StarMark(1);
}
void UITipRate::StarTwo(bool ison) {
    if (ison)
        StarMark(2);
}
void UITipRate::StarThree(bool ison) {
    if (ison)
        StarMark(3);
}
void UITipRate::StarFour(bool ison) {
    if (ison)
        StarMark(4);
}
void UITipRate::StarFive(bool ison) {
    if (ison)
        StarMark(5);
}

// One rating and one gift per showing, however many stars are tapped while it closes.
void UITipRate::StarMark(int num) {
    if (answered)
        return;
    answered = true;
    engine::Log::Info("Starnum: " + std::to_string(num));
    ui::UIControl& control = *ui::UIControl::gUIControl;
    control.PlayBtnClickAudio();
    engine::Handle<UITipRate> self(this);
    Close(true, false, [self, num] {
        if (RateController* rate = RateController::Instance())
            rate->Rate(num);
        // The caller's callback travels on to the gift pop-up, so it runs after the gift's OK and
        // not when this tip closes. If the tip is gone by then, the gift is still given, with no
        // callback.
        ui::Callback next;
        if (UITipRate* tip = self.Get())
            next = std::move(tip->onClickCallback);
        ui::UIControl::gUIControl->ShowTipGetGift(
            kRateGift, "Congratulations!\nThanks for your appraise!", std::move(next));
    });
}

void UITipRate::CloseDialog() {
    // Does nothing once a star has been tapped, so closing cannot run the callback ahead of the
    // gift.
    if (answered)
        return;
    answered = true;
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    Close(true, true, nullptr);
    // Cleared before it runs, so the callback runs once and may set a new one. It is invoked
    // straight after Close is called, without waiting for a close callback as StarMark does.
    ui::Callback next = std::move(onClickCallback);
    onClickCallback = nullptr;
    engine::Invoke(next);
}

} // namespace hex::rewards
