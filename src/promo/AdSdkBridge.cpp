/*
 * Gives the promotion code static entry points to analytics, the activity, the user's data and the
 * promotion objects. Targets are looked up afresh on each call and none is held; where an optional
 * one is missing, the step is skipped or the query answers false. The only state kept here is the
 * more-list flag, which ShowMore sets through SetUIMoreState before it opens the list.
 */
#include "promo/AdSdkBridge.h"

#include "data/DataGameUser.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "promo/AdRewardBoard.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdInterstitial.h"
#include "promo/UIMore.h"

namespace hex::promo {

namespace {

namespace Log = engine::Log;

// Until the ad controller runs, the more-list flag lives here.
bool moreDialogShowing = false;

engine::Scene& CurrentScene() {
    return engine::Engine::Current().GetScene();
}

} // namespace

void AdSdkBridge::ShowBanner() {
    Log::Info("AdSdkBridge ShowBanner");
}

void AdSdkBridge::HideBanner() {
    Log::Info("AdSdkBridge HideBanner");
}

void AdSdkBridge::SetUIMoreState(bool isshow) {
    moreDialogShowing = isshow;
}

void AdSdkBridge::UmengOnEvent(const std::string& key, const std::string& value) {
    if (device::Device::HasCurrent()) {
        if (device::AnalyticsAgent* agent = device::Device::Current().Analytics())
            agent->OnEvent(key, value);
    }
}

void AdSdkBridge::SentToBack() {
    if (device::Device::HasCurrent())
        device::Device::Current().CurrentActivity().MoveTaskToBack();
}

void AdSdkBridge::ShowTipGetGift(int giftnum, const std::string& desc,
                                 engine::Callback<> onCollected) {
    Log::Info("AdSdkBridge ShowTipGetGift " + std::to_string(giftnum) + ": " + desc);
    if (data::DataGameUser* user = data::DataGameUser::Instance())
        user->AddUserTipGifts(giftnum);
    // Runs within this call, and also when no user instance exists and nothing was added.
    engine::Invoke(onCollected);
}

bool AdSdkBridge::IsShowSelfAd() {
    SelfAd* catalogue = SelfAd::Instance();
    return catalogue && catalogue->IsShowAd();
}

bool AdSdkBridge::IsShowRewardBoard() {
    SelfAd* catalogue = SelfAd::Instance();
    AdRewardBoard* board = AdRewardBoard::Instance();
    return catalogue && catalogue->inited && board && board->inited;
}

void AdSdkBridge::ShowSelfAd(const SelfAdIconData& iconData) {
    SelfAd* catalogue = SelfAd::Instance();
    // No catalogue and no available unit end the same way, as an empty optional, so one test
    // covers both.
    std::optional<SelfAdUnit> unit = catalogue ? catalogue->GetAvaiableAd(iconData, true)
                                               : std::nullopt;
    if (!unit)
        return;
    if (engine::GameObject* canvas = CurrentScene().Find("Canvas"))
        SelfAdInterstitial::ShowOn(*canvas, *unit, nullptr);
}

void AdSdkBridge::ShowMore() {
    UIMore* more = CurrentScene().FindObjectOfType<UIMore>(true);
    if (!more)
        return;
    // Set only once the list is found; set earlier, a scene without a UIMore would leave the flag
    // on with no list showing.
    SetUIMoreState(true);
    more->Show(true, nullptr, nullptr);
}

} // namespace hex::promo
