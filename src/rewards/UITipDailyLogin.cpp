/*
 * Pays and presents the reward of one login day. SetDate must come before the tip is shown,
 * because AfterShow reads mDate to choose the picture and text. Payment happens in SetDate, so
 * nothing in the later display affects what the player receives.
 */
#include "rewards/UITipDailyLogin.h"

#include "data/DataGameUser.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace hex::rewards {

namespace Log = engine::Log;

// Day 3 gives row 2 of the ladder, 50 diamonds. The initial mDate of 0 gives nullptr, so both
// callers test the result.
const UITipDailyLogin::Reward* UITipDailyLogin::Today() const {
    if (mDate < 1 || mDate > static_cast<int>(kLadder.size()))
        return nullptr;
    return &kLadder[static_cast<std::size_t>(mDate - 1)];
}

void UITipDailyLogin::SetDate(int date) {
    mDate = date;
    for (auto& mark : mGot)
        if (mark)
            mark->SetActive(false);
    const Reward* reward = Today();
    if (!reward) {
        Log::Error("UITipDailyLogin: login day " + std::to_string(date) +
                   " is not on the ladder; no reward");
        return;
    }
    // Stops before today: on day 4 this marks days 1 to 3, and AfterShow adds the fourth mark
    // after kMarkDelay.
    for (int day = 1; day < date && day <= static_cast<int>(mGot.size()); ++day)
        if (auto& mark = mGot[static_cast<std::size_t>(day - 1)])
            mark->SetActive(true);
    // A further SetDate on the same tip refreshes the marks but does not pay again.
    if (paid)
        return;
    paid = true;
    data::DataGameUser& user = *data::DataGameUser::Instance();
    if (reward->hints > 0)
        user.AddUserTipGifts(reward->hints);
    if (reward->diamonds > 0)
        user.SetUserCoins(reward->diamonds);
}

void UITipDailyLogin::AfterShow() {
    ui::UIPopup::AfterShow();
    if (mGifts)
        mGifts->SetActive(true);
    const Reward* reward = Today();
    if (!reward)
        return;
    const bool hints = reward->hints > 0;
    if (mGiftHint)
        mGiftHint->SetActive(hints);
    if (mGiftDiamond)
        mGiftDiamond->SetActive(!hints);
    engine::Handle<engine::Text> text = hints ? mGiftHintText : mGiftDiamondText;
    if (text)
        text->text = std::string(reward->text);
    engine::Handle<UITipDailyLogin> self(this);
    // The tip can be closed and destroyed before the 3.5 seconds are over, hence the handle check.
    StartRoutine(DoWaitFor(kMarkDelay, [self] {
        if (!self)
            return;
        // An mDate of 0 would wrap to a huge index here, which the size test below rejects.
        const std::size_t day = static_cast<std::size_t>(self->mDate - 1);
        if (day < self->mGot.size() && self->mGot[day])
            self->mGot[day]->SetActive(true);
    }));
}

void UITipDailyLogin::Ending() {
    ui::UIPopup::Ending();
    // The object is destroyed, not kept for reuse, so the next tip is a new one that has paid
    // nothing yet.
    GetScene().Destroy(GetGameObject(), kDestroyDelay);
}

void UITipDailyLogin::RemapReferences(const engine::CloneMap& map) {
    ui::UIPopup::RemapReferences(map);
    for (auto& mark : mGot)
        map.Remap(mark);
    map.Remap(mGifts);
    map.Remap(mGiftHint);
    map.Remap(mGiftHintText);
    map.Remap(mGiftDiamond);
    map.Remap(mGiftDiamondText);
}

} // namespace hex::rewards
