/*
 * Builds a row of the more-games list, fills it from its copy of an offer and acts on its button.
 * A press either opens the store page or hands over the gift, depending on the offer's state,
 * which is first brought up to date from the reward board. Create only stores the offer: the
 * caller still has to set the rate and the owner and then call ShowState, which also connects the
 * button.
 */
#include "promo/UIMoreListItem.h"

#include "ads/AdSdk.h"
#include "data/GameSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "promo/AdRewardBoard.h"
#include "promo/GiftHandOver.h"
#include "promo/UIMore.h"
#include "utils/Utils.h"

namespace hex::promo {

namespace Log = engine::Log;

// Returns null when the template gives no object or the object has no row component, so callers
// must check.
UIMoreListItem* UIMoreListItem::Create(engine::GameObject& parent, const AdRewardSave& rewardsave) {
    engine::Engine& engine = parent.GetScene().GetEngine();
    engine::GameObject* row = engine.GetTemplates().Instantiate(kTemplate, &parent.GetTransform());
    UIMoreListItem* item = row ? row->GetComponent<UIMoreListItem>() : nullptr;
    if (!item)
        return nullptr;
    row->GetTransform().SetLocalPosition({0, 0, 0});
    row->GetTransform().SetLocalScale({1, 1, 1});
    item->mRewardsave = rewardsave;
    Log::Info("UIMoreListItem Create rewardsave: " + rewardsave.icon);
    return item;
}

// Points a cloned row's handles at its own parts; a new handle to a child has to be added here
// too.
void UIMoreListItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mBtn);
    map.Remap(mImg);
    map.Remap(mTitle);
    map.Remap(mDesc);
    map.Remap(mRewardDownload);
    map.Remap(mRewardColect);
    map.Remap(mBtnDownload);
    map.Remap(mBtnCollect);
}

std::string UIMoreListItem::RewardText() const {
    // The same product is paid in OnAction, so text and gift agree: reward 3 at rate 2 shows "+6"
    // and pays 6.
    return "+" + std::to_string(mRewardsave.reward * mRate);
}

void UIMoreListItem::ShowState() {
    if (engine::Image* image = mImg.Get()) {
        // The local sprite goes in first and stands there while the routine fetches the icon.
        image->sprite = mSprit;
        if (!mRewardsave.icon.empty())
            StartRoutine(utils::Utils::SetTexture(image, mRewardsave.icon));
    }
    if (engine::Button* button = mBtn.Get()) {
        // Replaced, not added: however often the row is refreshed, a press acts once.
        button->onClick.RemoveAllListeners();
        engine::Handle<UIMoreListItem> self(this);
        button->onClick.AddListener([self] {
            if (UIMoreListItem* row = self.Get())
                row->OnAction();
        });
    }
    if (engine::Text* title = mTitle.Get())
        title->text = mRewardsave.title;
    if (engine::Text* desc = mDesc.Get())
        desc->text = mRewardsave.desc;
    for (auto* text : {mRewardDownload.Get(), mRewardColect.Get()})
        if (text)
            text->text = RewardText();
    // A rewarded offer shows the collect face as well; OnAction is what turns a press on it away.
    bool notInstalled = mRewardsave.state == APP_STATE_NOT_INTALL;
    if (engine::GameObject* face = mBtnDownload.Get())
        face->SetActive(notInstalled);
    if (engine::GameObject* face = mBtnCollect.Get())
        face->SetActive(!notInstalled);
}

// Merging with the board keeps the larger state, so the state constants must grow with progress
// and an old board entry cannot move the row back.
void UIMoreListItem::OnAction() {
    AdRewardBoard* board = AdRewardBoard::Instance();
    if (!board)
        return;
    // The row's copy may be older than the board's, which a refresh moves forward.
    for (const AdRewardSave& offer : board->GetAdRewardList())
        if (offer.appId == mRewardsave.appId)
            mRewardsave.state = std::max(mRewardsave.state, offer.state);
    const std::string appId = mRewardsave.appId;
    if (mRewardsave.state == APP_STATE_REWARED)
        return;
    if (mRewardsave.state == APP_STATE_NOT_INTALL) {
        board->OpenMarket(appId, mRewardsave.url);
        ads::AdSdk::Instance()->UmengOnEvent("UmengMorePlayNowEvent", appId);
        return;
    }
    // The callback looks the row up through a handle, as the row may be gone by the time it runs.
    engine::Handle<UIMoreListItem> self(this);
    // The hints and the collected offer in one write: a run that ends with the gift open
    // has been paid once and the offer is not paid again.
    data::SaveBatch oneWrite;
    const bool handedOver =
        HandOverGift(mRate * mRewardsave.reward, "Congratulations!\nGet a gift!", [self] {
            UIMoreListItem* row = self.Get();
            if (!row)
                return;
            // The list drops its handle before the object is destroyed; a row without an owner is
            // just destroyed.
            if (UIMore* list = row->owner.Get())
                list->RemoveItem(row);
            row->GetScene().Destroy(row->GetGameObject());
        });
    // A gift that was not handed over leaves the offer unmarked, so the player can press again.
    if (!handedOver)
        return;
    // Has to stay in the scope of oneWrite, together with the hand-over above.
    board->SetRewardGot(appId);
    mRewardsave.state = APP_STATE_REWARED;
    ads::AdSdk::Instance()->UmengOnEvent("UmengMoreGetGiftEvent", appId);
}

} // namespace hex::promo
