/*
 * Shows the reward board's offers as list rows and keeps their states current. BeforeShow hides
 * the banner and starts LoadRows, which builds a few rows per frame; CloseWindow destroys them and
 * brings the banner back. moreItemList holds handles to objects of the scene, so a row can vanish
 * on its own and is checked for null before use.
 */
#include "promo/UIMore.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "promo/AdRewardBoard.h"
#include "ads/AdSdk.h"
#include "promo/UIMoreListItem.h"

#include <algorithm>

namespace hex::promo {

namespace Log = engine::Log;

void UIMore::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mParent);
}

void UIMore::BeforeShow() {
    ads::AdSdk::Instance()->HideBanner();
    StartRoutine(LoadRows());
}

engine::Routine UIMore::LoadRows() {
    if (rewardRate == 0)
        rewardRate = 1;
    // A list shown again while its rows are still there starts afresh.
    DestroyRows();
    AdRewardBoard* board = AdRewardBoard::Instance();
    std::vector<AdRewardSave> offers = board ? board->GetAdRewardList() : std::vector<AdRewardSave>{};
    Log::Info("rewardsavelist count: " + std::to_string(offers.size()));
    int made = 0;
    for (const AdRewardSave& offer : offers) {
        Log::Info("rewardsavelist " + offer.appId + ", reward: " + std::to_string(offer.reward) +
                  ", rewardRate: " + std::to_string(rewardRate));
        engine::GameObject* parent = mParent.Get();
        // The parent is looked up for each row because it may vanish during a wait. Without a
        // parent or a row the building stops, and the rows made so far stay.
        UIMoreListItem* row = parent ? UIMoreListItem::Create(*parent, offer) : nullptr;
        if (!row)
            co_return;
        row->owner = this;
        row->mRate = rewardRate;
        // Called after owner and mRate are set, so the row's first display can use this dialog's
        // rate.
        row->ShowState();
        moreItemList.emplace_back(row);
        // Pauses for a frame after every third row: seven offers pause after rows 3 and 6.
        if (++made % 3 == 0)
            co_await engine::NextFrame();
    }
}

// The flag is not looked at: a call with either value refreshes the rows while the list is shown.
void UIMore::OnApplicationPause(bool) {
    if (!IsShow())
        return;
    Log::Info("UIMore OnResume");
    AdRewardBoard* board = AdRewardBoard::Instance();
    if (!board)
        return;
    board->RefreshAllState();
    std::vector<AdRewardSave> offers = board->GetAdRewardList();
    for (const auto& handle : moreItemList) {
        UIMoreListItem* row = handle.Get();
        if (!row)
            continue;
        auto offer = std::find_if(offers.begin(), offers.end(), [&](const AdRewardSave& o) {
            return o.appId == row->mRewardsave.appId;
        });
        // Only the state is taken over. A row whose offer has left the list keeps its old state.
        if (offer != offers.end())
            row->mRewardsave.state = offer->state;
        row->ShowState();
    }
}

void UIMore::DoClose() {
    CloseWindow();
}

void UIMore::CloseWindow() {
    // The callback holds a handle instead of a bare pointer, because the dialog may be destroyed
    // before the closing ends.
    Close(true, false, [self = engine::Handle<UIMore>(this)] {
        UIMore* more = self.Get();
        if (!more)
            return;
        more->DestroyRows();
        ads::AdSdk::Instance()->SetUIMoreState(false);
        ads::AdSdk::Instance()->ShowBanner();
    });
}

void UIMore::RemoveItem(UIMoreListItem* item) {
    // Only forgets the row; its game object is not destroyed here, unlike in DestroyRows.
    std::erase_if(moreItemList, [item](const auto& handle) { return handle.Get() == item; });
}

void UIMore::DestroyRows() {
    for (const auto& handle : moreItemList) {
        if (UIMoreListItem* row = handle.Get())
            GetScene().Destroy(row->GetGameObject());
    }
    moreItemList.clear();
}

} // namespace hex::promo
