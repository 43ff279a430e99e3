#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "promo/AdRewardSave.h"

namespace hex::engine {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace hex::engine

namespace hex::promo {

class UIMore;

// One row of the more-games list: the app's icon, title and description, and one button
// whose face says "download" until the app is installed and "collect" after.
class UIMoreListItem : public engine::Cloneable<UIMoreListItem> {
public:
    static constexpr int APP_STATE_NOT_INTALL = AdRewardSave::APP_STATE_NOT_INTALL;
    static constexpr int APP_STATE_INSTALLED = AdRewardSave::APP_STATE_INSTALLED;
    static constexpr int APP_STATE_REWARED = AdRewardSave::APP_STATE_REWARED;
    static constexpr const char* kTemplate = "Prefabs/UIMoreListItem";

    const engine::Sprite* mSprit = nullptr;
    engine::Handle<engine::Button> mBtn;
    engine::Handle<engine::Image> mImg;
    engine::Handle<engine::Text> mTitle;
    engine::Handle<engine::Text> mDesc;
    engine::Handle<engine::Text> mRewardDownload;
    engine::Handle<engine::Text> mRewardColect;
    engine::Handle<engine::GameObject> mBtnDownload;
    engine::Handle<engine::GameObject> mBtnCollect;
    int mRate = 1;
    AdRewardSave mRewardsave;
    // The list the row belongs to, told when the row's reward is collected.
    engine::Handle<UIMore> owner;

    static UIMoreListItem* Create(engine::GameObject& parent, const AdRewardSave& rewardsave);
    void ShowState();
    void RefreshState() { ShowState(); }
    void SetRate(int rate) { mRate = rate; }
    int GetPriority() const { return mRewardsave.reward; }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnAction();
    std::string RewardText() const;
};

} // namespace hex::promo
