#pragma once

#include "ads/AdBase.h"
#include "ads/AdConfig.h"
#include "ads/AdScreens.h"
#include "data/Singleton.h"
#include "platform/engine/motion/Routine.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/services/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {
class Activity;
class AnalyticsAgent;
class OnlineConfigAgent;
} // namespace hex::device
namespace hex::ui {
class UIDialog;
}
namespace hex::promo {
struct SelfAdIconData;
}

namespace hex::ads {

// The one ad controller: starts the analytics agents, waits for the online configuration,
// asks the check server whether ads may run, creates the adapters, and draws banners,
// interstitials and videos among them by weight. Also the game's door to online
// parameters, analytics events and remote switches. Off Android it has no configuration
// and every operation that needs one does nothing.
class AdSdk : public data::Singleton<AdSdk> {
public:
    using TimePoint = engine::Clock::TimePoint;

    // How long the check server may take, in milliseconds.
    static constexpr long kCheckConnectTimeoutMs = 10'000;
    static constexpr long kCheckTotalTimeoutMs = 15'000;
    // The save key of the last menu video's time.
    static constexpr const char* kLastDtKey = "lastDT";

    device::Activity* activity = nullptr;
    device::OnlineConfigAgent* onlineConf = nullptr;
    device::AnalyticsAgent* umengClass = nullptr;
    std::vector<std::unique_ptr<AdBase>> adList;
    AdBase* currentBanner = nullptr;
    AdBase* currentVideo = nullptr;
    int PopVideoTimes = 0;
    engine::Handle<engine::GameObject> canvasGo;
    std::unique_ptr<AdConfig> adConfg;
    bool showSelfAd = false;
    bool isInited = false;
    // Empty until the first pause: never paused means the menu video is tried on resume.
    std::optional<TimePoint> pauseDT;
    std::optional<TimePoint> lastDT;
    engine::Handle<ui::UIDialog> uiQuitDialog;
    bool uiMoreDialogShow = false;
    // The screens and reminders the game registers at start; none opens nothing.
    std::unique_ptr<AdScreens> screens;
    // The check request's limits; tests shorten them.
    long checkConnectTimeoutMs = kCheckConnectTimeoutMs;
    long checkTotalTimeoutMs = kCheckTotalTimeoutMs;

    AdSdk() = default;
    // A copy of the controller is a fresh one: adapters and configuration belong to a run.
    AdSdk(const AdSdk& other) : Singleton(other) {}

    // Mediation.
    void Init(engine::GameObject* go);
    bool IsShowProvider(std::string_view provider) const;
    void ShowBanner();
    void HideBanner();
    void ShowSmartInterstitial(int times);
    bool IsShowingQuitDialog() const;
    // For a dialog that calls back before it is hidden, while it still counts as showing.
    void ShowBannerNextFrame();
    bool IsShowingMoreDialog() const;
    void SetUIMoreState(bool isshow) { uiMoreDialogShow = isshow; }
    std::string GetOnlineParam(std::string_view key) const;

    // Analytics: forwarded to the game agent on Android, nothing elsewhere.
    void UmengStartLevel(const std::string& umengid);
    void UmengFinishLevel(const std::string& umengid);
    void UmengFailLevel(const std::string& umengid);
    void UmengOnEvent(const std::string& key, const std::string& value);
    void UmengOnEvent(const std::string& key);

    // Remote switches (RemoteSwitches.h).
    std::string GetFbShareUrl() const;
    std::vector<int> GetNotificationContent() const;
    int GetRatePopTimes() const;
    bool IsForceRedirect() const;
    std::string GetRedirectUrl() const;
    bool IsFilterIp() const;
    std::string GetCheckUrl() const;

    // Own promotion (on the phone only): the trophy button of the result shows while
    // IsShowSelfAd; the gift icon shows the promotion of its app, or the more-games list,
    // which sets the more-list flag so no banner comes up over it.
    bool IsShowSelfAd() const;
    bool IsShowRewardBoard() const;
    void ShowSelfAd(const promo::SelfAdIconData& iconData);
    void ShowMore();

    // Whether this device has video networks at all: a desktop never plays a video, so its
    // screens leave out what would only answer "No Video".
    static bool HasVideoNetworks();
    // Rewarded video, menu video, pause and exit.
    void ShowRewardedVideo();
    bool canWatchVideo();
    bool IsVideoReady();
    AdBase* GetCurrentVideo() const { return currentVideo; }
    // Stands in for a network's report of a video (tests, the simulated device's scripts).
    void SetCurrentVideo(AdBase* video) { currentVideo = video; }
    void DeleteCurrentVideo();
    void OnPause();
    void OnResume();
    void ShowSwitchMenuVideo();
    void ShowQuit();
    void SentToBack();

    // The check request's address: only http and https, "?req=" or "&req=" + the package id.
    // Empty when the address may not be fetched.
    static std::string CheckRequestAddress(std::string_view checkUrl, std::string_view packageId);

private:
    void OnAdEvent(AdBase& ad, AdEvent adEvent);
    engine::Routine DelayInitAdConf();
    engine::Routine InitAds();
    engine::Routine DelayShowInterstitial(AdBase* ad);
    engine::Routine ShowBannerAfterAFrame();
    // The promotion's quit dialog with a "quit" picture, when own promotion has one.
    bool ShowQuitPromotion();
    std::unique_ptr<AdBase> MakeAdapter(const std::string& name);
    std::optional<TimePoint> StoredLastDt();
    TimePoint Now() const;
};

} // namespace hex::ads
