/*
 * Drives interstitials and rewarded videos through one network object, created and initialised by
 * whichever request comes first. Readiness of both kinds is asked from the network at the moment
 * of use, not kept in a flag.
 */
#include "ads/AdIronSrc.h"

#include "platform/engine/services/Log.h"

namespace hex::ads {

namespace Log = engine::Log;

void AdIronSrc::OnInit() {
    // All three request methods pass through here, so the guard keeps them on a single network
    // object.
    if (isInit)
        return;
    network = std::make_unique<device::ironsrc::IronSource>(Networks());
    network->OnApplicationStarted();
    network->SetClientSideCallbacks(true);
    Log::Info("ironsrc advertiser id: " + network->GetAdvertiserId());
    network->OnBannerAdLoaded = [this] { OnBannerLoadSucceeded(); };
    network->OnBannerAdLoadFailed = [this](const std::string& description) {
        OnBannerLoadFailed(description);
    };
    network->OnRewardedVideoAdRewarded = [this] {
        videoFinish = true;
        videoFail = false;
    };
    network->Init(idBanner);
    isInit = true;
}

void AdIronSrc::RequestInterstitial() {
    // Must come first, as network is null until OnInit has run.
    OnInit();
    network->LoadInterstitial();
}

bool AdIronSrc::IsInterstitalLoaded() {
    return network && network->IsInterstitialReady();
}

void AdIronSrc::ShowInterstitial() {
    if (IsInterstitalLoaded())
        network->ShowInterstitial();
}

bool AdIronSrc::IsVideoLoaded() {
    bool available = network && network->IsRewardedVideoAvailable();
    Log::Info(std::string("ironsrc rewarded video available: ") + (available ? "yes" : "no"));
    return available;
}

void AdIronSrc::ShowRewardedVideo() {
    // Reset before the availability test, so an earlier video's outcome can't be taken for this
    // one's.
    ResetVideoResult();
    if (IsVideoLoaded())
        network->ShowRewardedVideo();
}

} // namespace hex::ads
