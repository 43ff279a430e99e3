/*
 * Keeps the state that network adapters share: ids, weights, loaded flags and failure counts. Init
 * fills it from the configuration and then requests the kinds that are switched on. Results come
 * back through the load handlers, which update the flag before they tell the controller.
 * ToString() supplies the prefix of the configuration keys, so renaming an adapter also changes
 * which parameters it reads.
 */
#include "ads/AdBase.h"

#include "ads/AdConfig.h"
#include "platform/device/Device.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "utils/Utils.h"

namespace hex::ads {

namespace Log = engine::Log;

const char* ToString(AdEvent event) {
    switch (event) {
    case AdEvent::banner_loaded:
        return "banner_loaded";
    case AdEvent::banner_failed:
        return "banner_failed";
    case AdEvent::interstitial_loaded:
        return "interstitial_loaded";
    case AdEvent::interstitial_failed:
        return "interstitial_failed";
    case AdEvent::interstitial_opened:
        return "interstitial_opened";
    // The last enumerator shares the final return, which also gives the function a result for a
    // value outside the enum.
    case AdEvent::interstitial_closed:
        break;
    }
    return "interstitial_closed";
}

void AdBase::ChangeParent(engine::GameObject* go) {
    goParent = go;
}

void AdBase::Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) {
    eventCallback = std::move(callback);
    bannerFailedTimes = 0;
    interstitialFailedTimes = 0;
    bannerLoaded = false;
    interstitialLoaded = false;
    videoFinish = false;
    goParent = go;
    // Only the address is kept, so conf must outlive the adapter; later requests read it again.
    adConf = &conf;

    GetPriority(conf);

    const std::string name = ToString();
    // For "admob" the group is "admob_ids" with the keys "admob_b", "admob_f" and "admob_v". An
    // empty value leaves the id as it was.
    for (const auto& [key, value] : conf.GetAdConfiguration(name + "_ids")) {
        if (value.empty())
            continue;
        if (key == name + "_b")
            idBanner = value;
        else if (key == name + "_f")
            idInterstitail = value;
        else if (key == name + "_v")
            idVideo = value;
    }
    Log::Info(name + ": banner " + (conf.showBanner ? "on" : "off") + ", interstitial " +
              (conf.showInterstitial ? "on" : "off") + ", video " + (conf.showVideo ? "on" : "off") +
              ", rewarded video " + (conf.showRewardedVideo ? "on" : "off"));

    if (conf.showBanner)
        RequestBanner();
    if (conf.showInterstitial)
        RequestInterstitial();
    // One request serves both kinds of video.
    if (conf.showVideo || conf.showRewardedVideo)
        RequestVideo();
}

void AdBase::GetPriority(const AdConfig& conf) {
    const std::string name = ToString();
    // A missing key leaves the weight unchanged, and when a key is repeated the last entry wins.
    auto read = [](const ParamList& params, const std::string& key, int& weight) {
        for (const auto& [entry, value] : params)
            if (entry == key)
                weight = utils::Utils::ParserInt(value, 0);
    };
    read(conf.GetBannerOpts(), name + "_b", priorityBanner);
    read(conf.GetInterstitialOpts(), name + "_f", priorityInterstitial);
    read(conf.GetVideoOpts(), name + "_v", priorityVideo);
    Log::Info(name + " weights: banner " + std::to_string(priorityBanner) + ", interstitial " +
              std::to_string(priorityInterstitial) + ", video " + std::to_string(priorityVideo));
}

void AdBase::SafeCallback(AdEvent adEvent) {
    if (eventCallback)
        eventCallback(*this, adEvent);
}

void AdBase::OnBannerLoadSucceeded() {
    bannerFailedTimes = 0;
    bannerLoaded = true;
    // A fresh banner stays hidden until the controller picks it. This must come before the event,
    // since the event may show this very banner.
    HideBanner();
    SafeCallback(AdEvent::banner_loaded);
}

void AdBase::OnBannerLoadFailed(const std::string& error) {
    Log::Error(ToString() + " banner failed to load: " + error);
    bannerLoaded = false;
    // With a limit of 2, counts 0 and 1 ask again and count 2 gives up. A successful load sets the
    // count back to 0, so the limit applies to failures in a row.
    if (bannerFailedTimes < maxRetryTimes)
        RequestBanner();
    ++bannerFailedTimes;
    SafeCallback(AdEvent::banner_failed);
}

void AdBase::OnInterstitialLoadSucceeded() {
    interstitialFailedTimes = 0;
    interstitialLoaded = true;
    SafeCallback(AdEvent::interstitial_loaded);
}

void AdBase::OnInterstitialLoadFailed(const std::string& error) {
    Log::Error(ToString() + " interstitial failed to load: " + error);
    interstitialLoaded = false;
    if (interstitialFailedTimes < maxRetryTimes)
        RequestInterstitial();
    ++interstitialFailedTimes;
    SafeCallback(AdEvent::interstitial_failed);
}

void AdBase::ResetVideoResult() {
    videoFinish = false;
    videoFail = false;
}

std::weak_ptr<device::SimAdNetworks> AdBase::Networks() {
    if (!device::Device::HasCurrent())
        return {};
    return device::Device::Current().AdNetworks();
}

} // namespace hex::ads
