/*
 * Declares an agent that combines callbacks with polling: the reward arrives through
 * OnRewardedVideoAdRewarded, while readiness has to be asked for before a show.
 */
#pragma once

#include "platform/device/SimSdkObject.h"

#include <functional>
#include <string>

// The simulated interstitial and rewarded-video network "ironsrc": one agent, initialised
// with an app key.
namespace hex::device::ironsrc {

class IronSource : public SimSdkObject {
public:
    explicit IronSource(std::weak_ptr<SimAdNetworks> networks);

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const std::string& description)> OnBannerAdLoadFailed;
    std::function<void()> OnRewardedVideoAdRewarded;

    void OnApplicationStarted();
    void SetClientSideCallbacks(bool enabled);
    std::string GetAdvertiserId();
    // Needed before loads and videos; nothing resets it afterwards.
    void Init(const std::string& appKey);

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

private:
    bool initialised = false;
    // True from a successful load until the next show or failed load.
    bool interstitialReady = false;
};

} // namespace hex::device::ironsrc
