/*
 * Pays out hint gifts and shows them one at a time. Give credits the player first, then queues the
 * gift, and ShowNext takes the front of the queue whenever the pop-up is free. OKBtn closes the
 * pop-up, runs that gift's callback and moves on to the next one. The text and onClickCallback
 * belong to the gift on show, while pending holds those still waiting.
 */
#include "rewards/UITipGetGift.h"

#include "core/UIGame.h"
#include "data/DataGameUser.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "ui/UIControl.h"

namespace hex::rewards {

// A copy starts with no gifts of its own.
UITipGetGift::UITipGetGift(const UITipGetGift& other)
    : Cloneable(other), mGiftBulb(other.mGiftBulb), mTipsNum(other.mTipsNum),
      mTipsDesc(other.mTipsDesc), mBtnOK(other.mBtnOK) {}

void UITipGetGift::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mGiftBulb);
    map.Remap(mTipsNum);
    map.Remap(mTipsDesc);
    map.Remap(mBtnOK);
}

void UITipGetGift::CreatItem() {
    engine::Handle<UITipGetGift> self(this);
    SetBtnOnClick(mBtnOK.Get(), [self] {
        if (UITipGetGift* tip = self.Get())
            tip->OKBtn();
    });
}

void UITipGetGift::BeforeShow() {
    closing = false;
}

void UITipGetGift::Give(int giftnum, std::string desc, ui::Callback onClick, bool alreadyPaid) {
    if (giftnum > 0 && !alreadyPaid) {
        if (data::DataGameUser* user = data::DataGameUser::Instance())
            user->AddUserTipGifts(giftnum);
        engine::Log::Info("gift: +" + std::to_string(giftnum) + " hints");
    }
    ui::UIControl* control = ui::UIControl::gUIControl;
    // Runs even for an alreadyPaid gift, so a visible game screen picks up hints that were
    // credited elsewhere.
    if (core::UIGame* game = control ? control->uigame.Get() : nullptr; game && game->IsShow())
        game->UpdateHintsNum();
    // The gift joins the queue even when the pop-up is free, so ShowNext is the one path that
    // displays it and order is kept.
    pending.push_back({giftnum, std::move(desc), std::move(onClick)});
    if (!IsShow())
        ShowNext();
}

void UITipGetGift::ShowNext() {
    if (pending.empty())
        return;
    Gift gift = std::move(pending.front());
    pending.pop_front();
    if (ui::UIControl* control = ui::UIControl::gUIControl)
        control->PlayAudio("se_blockani");
    Show(true, nullptr, nullptr);
    SetGiftText(gift.amount, gift.desc);
    onClickCallback = std::move(gift.onClick);
}

void UITipGetGift::SetGiftText(int giftnum, const std::string& desc) {
    tipsNum = giftnum;
    if (engine::GameObject* bulb = mGiftBulb.Get())
        bulb->SetActive(giftnum != 0);
    if (engine::Text* number = mTipsNum.Get())
        number->text = giftnum != 0 ? "+" + std::to_string(giftnum) : "";
    if (engine::Text* text = mTipsDesc.Get())
        text->text = giftnum != 0 ? desc : kAlreadySolved;
}

void UITipGetGift::OKBtn() {
    if (closing)
        return;
    // Blocks a second press while the pop-up is closing, which would otherwise start another
    // Close.
    closing = true;
    if (ui::UIControl* control = ui::UIControl::gUIControl)
        control->PlayBtnClickAudio();
    engine::Handle<UITipGetGift> self(this);
    Close(true, false, [self] {
        UITipGetGift* tip = self.Get();
        if (!tip)
            return;
        // The callback is taken out and the field cleared before it runs. If it calls Give,
        // ShowNext may store a new callback in the field, and clearing afterwards would lose that
        // one.
        ui::Callback callback = std::move(tip->onClickCallback);
        tip->onClickCallback = nullptr;
        engine::Invoke(callback);
        // The callback may have handed over a gift of its own, which is then on show.
        if (!tip->IsShow())
            tip->ShowNext();
    });
}

} // namespace hex::rewards
