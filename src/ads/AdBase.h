#pragma once

#include "ads/AdEvent.h"
#include "platform/engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace hex::engine {
class GameObject;
}
namespace hex::device {
class SimAdNetworks;
}

namespace hex::ads {

class AdConfig;

// The common shape of an ad network adapter: weights and ids from the online parameters,
// loads started by Init as the switches allow, the load-retry rule, and the events it
// reports to the controller. Video results are the two flags the controller polls.
class AdBase {
public:
    using EventCallback = std::function<void(AdBase& ad, AdEvent adEvent)>;

    EventCallback eventCallback;
    int priorityBanner = 0;
    int priorityInterstitial = 0;
    int priorityVideo = 0;
    engine::Handle<engine::GameObject> goParent;
    bool videoFinish = false;
    bool videoFail = false;

    AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;
    virtual ~AdBase() = default;

    // The provider name: "admob", "fb", "ironsrc", "u3d", "vg".
    virtual std::string ToString() const { return {}; }
    virtual void ChangeParent(engine::GameObject* go);
    virtual void Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback);
    virtual void RequestBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideo() {}
    virtual void AddTestDevice(const std::string& /*deviceId*/) {}
    virtual void SplashScreen() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowVideo() {}
    virtual void ShowRewardedVideo() {}
    virtual bool IsBannerLoaded() { return false; }
    virtual bool IsInterstitalLoaded() { return false; }
    virtual bool IsVideoLoaded() { return false; }
    // Whether ShowVideo shows anything: the paced draw offers only such videos.
    virtual bool HasPlainVideo() const { return false; }

    void SafeCallback(AdEvent adEvent);
    void GetPriority(const AdConfig& conf);

    static constexpr int maxRetryTimes = 3;

protected:
    // The load-retry rule, per kind.
    void OnBannerLoadSucceeded();
    void OnBannerLoadFailed(const std::string& error);
    void OnInterstitialLoadSucceeded();
    void OnInterstitialLoadFailed(const std::string& error);
    // Starting a video clears the last result.
    void ResetVideoResult();

    // The simulated networks of the running device.
    static std::weak_ptr<device::SimAdNetworks> Networks();

    std::string idBanner;
    std::string idInterstitail;
    std::string idVideo;
    const AdConfig* adConf = nullptr;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    int bannerFailedTimes = 0;
    int interstitialFailedTimes = 0;
};

} // namespace hex::ads
