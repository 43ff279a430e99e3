/*
 * Simulates an ad agent whose interstitials are loaded first and then shown, while its rewarded
 * videos need no load call. Init must come before either: until then a load goes no further than
 * Call and no video is available. Load results only move the `interstitialReady` flag, so the game
 * learns of them by asking IsInterstitialReady; the reward is the one event emitted here.
 */
#include "platform/device/IronsrcSdk.h"

namespace hex::device::ironsrc {

IronSource::IronSource(std::weak_ptr<SimAdNetworks> networks)
    : SimSdkObject(std::move(networks), "ironsrc") {}

void IronSource::OnApplicationStarted() {
    Call("onApplicationStarted");
}

void IronSource::SetClientSideCallbacks(bool enabled) {
    Call("setClientSideCallbacks", {{"enabled", enabled}});
}

std::string IronSource::GetAdvertiserId() {
    Call("getAdvertiserId");
    return "00000000-sim0-0000-0000-000000000003";
}

void IronSource::Init(const std::string& appKey) {
    Call("init", {{"appKey", appKey}});
    initialised = true;
}

// `interstitialReady` keeps its old value until the hub answers, so an interstitial loaded earlier
// can still be shown meanwhile.
void IronSource::LoadInterstitial() {
    SimAdNetworks* hub = Hub();
    if (!hub)
        return;
    if (!initialised) {
        Call("loadInterstitial", {{"initialised", false}});
        return;
    }
    hub->Load(Network(), "interstitial", "DefaultInterstitial", Token(), "onInterstitialAdReady",
              [this] { interstitialReady = true; }, "onInterstitialAdLoadFailed",
              [this](const std::string&) { interstitialReady = false; });
}

void IronSource::ShowInterstitial() {
    Call("showInterstitial", {{"ready", interstitialReady}});
    SimAdNetworks* hub = Hub();
    if (!hub || !interstitialReady)
        return;
    // One load pays for one show: a second call returns early until another load succeeds.
    interstitialReady = false;
    hub->Placeholders().ShowInterstitial(Network(), "DefaultInterstitial",
                                         Guard([this] { Call("click"); }),
                                         Guard([this] { Post("onInterstitialAdClosed", {}, [] {}); }));
}

// Asks the hub afresh on each call; nothing about videos is stored here.
bool IronSource::IsRewardedVideoAvailable() {
    SimAdNetworks* hub = Hub();
    return hub && initialised && hub->IsVideoAvailable(Network());
}

void IronSource::ShowRewardedVideo() {
    Call("showRewardedVideo");
    SimAdNetworks* hub = Hub();
    // Tests availability itself, so a caller that skipped IsRewardedVideoAvailable gets no video
    // and no reward.
    if (!hub || !IsRewardedVideoAvailable())
        return;
    hub->PlayVideo(Network(), "DefaultRewardedVideo", true, Token(),
                   [this](SimAdNetworks::VideoResult result) {
                       // Only a watched video earns the reward; the rest just closes.
                       if (result == SimAdNetworks::VideoResult::Completed)
                           Emit(OnRewardedVideoAdRewarded);
                   });
}

} // namespace hex::device::ironsrc
