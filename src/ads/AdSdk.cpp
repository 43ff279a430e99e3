/*
 * Runs the ads as a chain of routines: Init starts DelayInitAdConf, which polls the configuration
 * and asks the check server, and only an answer of 0 leads on to InitAds and the adapters. From
 * then on the adapters report through OnAdEvent, while the game calls the Show methods, which
 * collect the ready adapters and let WeightedPick choose. adList owns the adapters; currentBanner
 * and currentVideo merely point into it. adConfg stays null until Init has run on Android, so
 * methods that can be called earlier test it first.
 */
#include "ads/AdSdk.h"

#include "ads/AdScreens.h"
#include "ads/AdapterFactory.h"
#include "ads/RemoteSwitches.h"
#include "ads/WeightedPick.h"
#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/services/WebClient.h"
#include "ui/dialog/UIDialog.h"
#include "utils/Utils.h"

#include <algorithm>
#include <chrono>

namespace hex::ads {

namespace Log = engine::Log;
using engine::WaitForSeconds;
using utils::Utils;

namespace {

// What a log line may show of an outside answer: a short prefix, non-printables escaped.
std::string ShortEscaped(std::string_view text) {
    constexpr std::size_t kShown = 64;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a "\x" in the log always marks an escaped byte: a
        // newline appears as \x0a and a backslash as \x5c.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        }
    }
    // The limit counts input bytes, so 64 bytes get no dots and 65 do, however long the escapes
    // make the result.
    if (text.size() > kShown)
        shown += "...";
    return shown;
}

// Fractions are kept, so 90 seconds give 1.5; the result is negative when `to` lies before `from`.
double MinutesBetween(engine::Clock::TimePoint from, engine::Clock::TimePoint to) {
    return std::chrono::duration<double, std::ratio<60>>(to - from).count();
}

} // namespace

void AdSdk::Init(engine::GameObject* go) {
    if (isInited) {
        Log::Info("Already init adsdk!");
        for (auto& ad : adList)
            ad->ChangeParent(go);
        return;
    }
    isInited = true;
    canvasGo = go;
    if (HasVideoNetworks()) {
        device::Device& device = device::Device::Current();
        activity = &device.CurrentActivity();
        umengClass = device.Analytics();
        umengClass->Init();
        umengClass->SetDebugMode(true);
        onlineConf = device.OnlineConfig();
        onlineConf->Refresh();
        onlineConf->SetDebugMode(true);
        // The configuration must exist before the routine starts, because the routine uses it
        // without a null test.
        adConfg = std::make_unique<AdConfig>();
        StartRoutine(DelayInitAdConf());
    }
}

engine::Routine AdSdk::DelayInitAdConf() {
    // The wait comes before the first read, and there is no limit on the number of tries: without
    // an "ad_provider" text the loop goes on and no adapter is made. Both parsers run in the same
    // pass, so once isInit ends the loop the switches have been read as well.
    while (!adConfg->isInit) {
        co_await WaitForSeconds(1);
        adConfg->ParseProvider();
        adConfg->ParseAdOpts();
    }
    Log::Info("ad configuration ready");
    if (screens)
        screens->ScheduleReminders();

    const std::string address =
        CheckRequestAddress(GetCheckUrl(), GetEngine().GetApplication().PackageId());
    // The check is required for ads: with the switch off or without an address the routine ends
    // here, and adList stays empty.
    if (!IsFilterIp() || address.empty()) {
        Log::Info("ad check: switched off or no usable address; no ads in this run");
        co_return;
    }
    engine::WebClient& web = GetEngine().GetWeb();
    // The web client's options are shared, so the usual ones are saved and put back right after
    // Get; otherwise later requests would run under the check's short limits.
    const engine::WebOptions usual = web.Options();
    engine::WebOptions limits = usual;
    limits.connectTimeoutMs = checkConnectTimeoutMs;
    limits.totalTimeoutMs = checkTotalTimeoutMs;
    web.SetOptions(limits);
    std::unique_ptr<engine::WebRequest> request = web.Get(address);
    web.SetOptions(usual);
    while (!request->IsDone())
        co_await WaitForSeconds(0.1f);

    // A failed request and an unreadable body both become -1, so ads start only on a successful
    // answer that reads as 0.
    const int answer = request->Succeeded() ? Utils::ParserInt(request->Text(), -1) : -1;
    Log::Info("ad check answer: status " + std::to_string(request->StatusCode()) + ", body \"" +
              ShortEscaped(request->Text()) + "\"" +
              (request->Error().empty() ? "" : ", " + request->Error()));
    if (answer != 0) {
        Log::Info("ad check failed; no ads in this run");
        co_return;
    }
    StartRoutine(InitAds());
}

std::string AdSdk::CheckRequestAddress(std::string_view checkUrl, std::string_view packageId) {
    // The comparison is case-sensitive, so the scheme must be in lower case. An empty address is
    // refused without a warning, as it only means that none is configured.
    if (!checkUrl.starts_with("http://") && !checkUrl.starts_with("https://")) {
        if (!checkUrl.empty())
            Log::Warning("ad check: only http and https addresses are fetched: \"" +
                         ShortEscaped(checkUrl) + "\"");
        return {};
    }
    std::string address(checkUrl);
    // For the package id a.b, an address without a question mark gains "?req=a.b", and one that
    // already ends in "?v=1" gains "&req=a.b".
    address += address.find('?') == std::string::npos ? "?req=" : "&req=";
    address += packageId;
    return address;
}

std::unique_ptr<AdBase> AdSdk::MakeAdapter(const std::string& name) {
    // The factory may give no adapter for a name; the null is passed on and InitAds skips that
    // provider.
    std::unique_ptr<AdBase> adapter = AdapterFactory::Create(name);
    if (adapter && name == "own")
        showSelfAd = true;
    return adapter;
}

engine::Routine AdSdk::InitAds() {
    // The loop suspends between providers, so it walks its own copy of the names and a change to
    // the configured list cannot disturb it.
    const std::vector<std::string> names = adConfg->providers;
    for (const std::string& name : names) {
        Log::Info("ad provider " + name);
        // A name listed twice gets one adapter; a second one would enter every draw with the same
        // weight again.
        const bool made = std::any_of(adList.begin(), adList.end(),
                                      [&](const auto& ad) { return ad->ToString() == name; });
        if (made) {
            Log::Info("ad provider " + name + " is listed again; it has its adapter already");
        } else if (std::unique_ptr<AdBase> ad = MakeAdapter(name)) {
            AdBase& adapter = *ad;
            // The adapter joins the list before Init, so an event raised during its first requests
            // already finds it among the candidates. The reference stays valid when the vector
            // grows, because only the owning pointers move.
            adList.push_back(std::move(ad));
            adapter.Init(canvasGo.Get(), *adConfg,
                         [this](AdBase& from, AdEvent adEvent) { OnAdEvent(from, adEvent); });
        }
        co_await WaitForSeconds(0.1f);
    }
}

bool AdSdk::IsShowProvider(std::string_view provider) const {
    return adConfg && adConfg->isInit &&
           std::find(adConfg->providers.begin(), adConfg->providers.end(), provider) !=
               adConfg->providers.end();
}

void AdSdk::OnAdEvent(AdBase& ad, AdEvent adEvent) {
    Log::Info(ad.ToString() + ": " + ToString(adEvent));
    switch (adEvent) {
    case AdEvent::interstitial_opened:
        // HideBanner also clears currentBanner, so the closing event makes a new draw, which may
        // bring up another network's banner.
        HideBanner();
        break;
    case AdEvent::interstitial_closed:
        ShowBanner();
        break;
    case AdEvent::banner_loaded:
        // A banner that loads while another is current waits for a later draw instead of replacing
        // it.
        if (!currentBanner)
            ShowBanner();
        break;
    default:
        break;
    }
}

void AdSdk::ShowBanner() {
    Log::Info(std::string("ShowBanner; quit dialog showing: ") +
              (IsShowingQuitDialog() ? "yes" : "no"));
    if (!adConfg || !adConfg->showBanner || IsShowingQuitDialog() || IsShowingMoreDialog())
        return;
    // Both vectors grow together, so the picked index into the weights is also the index of the
    // adapter.
    std::vector<AdBase*> candidates;
    std::vector<int> weights;
    for (auto& ad : adList) {
        if (ad->IsBannerLoaded()) {
            candidates.push_back(ad.get());
            weights.push_back(ad->priorityBanner);
        }
    }
    auto pick = WeightedPick(weights);
    if (!pick)
        return;
    AdBase* picked = candidates[*pick];
    const std::string current = currentBanner ? currentBanner->ToString() : std::string();
    // Drawing the network that is already on screen changes nothing, which avoids hiding and
    // showing the same banner.
    if (picked->ToString() == current)
        return;
    Log::Info("Refresh banner hide current banner");
    // currentBanner is still set during this hide, so a banner_loaded event raised by it does not
    // start a second draw inside this one.
    if (currentBanner)
        currentBanner->HideBanner();
    currentBanner = picked;
    currentBanner->ShowBanner();
}

void AdSdk::HideBanner() {
    if (!currentBanner)
        return;
    AdBase* shown = currentBanner;
    // The pointer is cleared before the call, so anything that calls back during the hide already
    // sees no current banner.
    currentBanner = nullptr;
    shown->HideBanner();
}

void AdSdk::ShowSmartInterstitial(int times) {
    // With an interval of 3, counts 3 and 6 go on and 4 stops; 0 goes on too. The test for an
    // interval below 1 must come first, as it keeps the remainder from dividing by zero.
    if (!adConfg || adConfg->showInterval < 1 || times % adConfg->showInterval != 0)
        return;
    struct Entry {
        AdBase* ad;
        bool interstitial;
    };
    std::vector<Entry> entries;
    std::vector<int> weights;
    for (auto& ad : adList) {
        const bool interstitial = ad->IsInterstitalLoaded();
        // HasPlainVideo keeps out networks such as "ironsrc", whose loaded video is a rewarded
        // one.
        const bool video = ad->HasPlainVideo() && ad->IsVideoLoaded();
        Log::Info(ad->ToString() + ": interstitial " + (interstitial ? "ready" : "not ready") +
                  ", video " + (video ? "ready" : "not ready"));
        // One adapter can enter twice, as an interstitial and as a video, each with its own
        // weight, so the draw settles the network and the kind together.
        if (adConfg->showInterstitial && interstitial) {
            entries.push_back({ad.get(), true});
            weights.push_back(ad->priorityInterstitial);
        }
        if (adConfg->showVideo && video) {
            entries.push_back({ad.get(), false});
            weights.push_back(ad->priorityVideo);
        }
    }
    auto pick = WeightedPick(weights);
    if (!pick)
        return;
    const Entry& entry = entries[*pick];
    if (entry.interstitial)
        StartRoutine(DelayShowInterstitial(entry.ad));
    else
        entry.ad->ShowVideo();
}

// Even without a delay the interstitial opens a frame later, not inside the caller's call. The raw
// pointer holds across the wait because this code only ever adds to adList.
engine::Routine AdSdk::DelayShowInterstitial(AdBase* ad) {
    if (adConfg->delay <= 0)
        co_await engine::NextFrame();
    else
        co_await WaitForSeconds(static_cast<float>(Utils::GetRandomInt(adConfg->delay)));
    ad->ShowInterstitial();
}

bool AdSdk::HasVideoNetworks() {
    // The presence test comes first, since Current() is meant for when there is a device.
    return device::Device::HasCurrent() && device::Device::Current().IsAndroid();
}

bool AdSdk::IsShowingQuitDialog() const {
    // Without a dialog behind the handle the answer is no, so banners are not held back.
    const ui::UIDialog* dialog = uiQuitDialog.Get();
    const bool showing = dialog && dialog->IsShow();
    Log::Info(std::string("quit dialog showing: ") + (showing ? "yes" : "no"));
    return showing;
}

bool AdSdk::IsShowingMoreDialog() const {
    Log::Info(std::string("more dialog showing: ") + (uiMoreDialogShow ? "yes" : "no"));
    return uiMoreDialogShow;
}

// Before Init, as on a desktop, there is no agent and every key reads as empty text, the same as a
// parameter without a value.
std::string AdSdk::GetOnlineParam(std::string_view key) const {
    return onlineConf ? onlineConf->GetConfigParams(key) : std::string();
}

void AdSdk::UmengStartLevel(const std::string& umengid) {
    // The agent is set by Init, so events sent before it are dropped, not queued; the other
    // analytics methods follow the same rule.
    if (umengClass)
        umengClass->StartLevel(umengid);
}

void AdSdk::UmengFinishLevel(const std::string& umengid) {
    if (umengClass)
        umengClass->FinishLevel(umengid);
}

void AdSdk::UmengFailLevel(const std::string& umengid) {
    if (umengClass)
        umengClass->FailLevel(umengid);
}

void AdSdk::UmengOnEvent(const std::string& key, const std::string& value) {
    if (umengClass)
        umengClass->OnEvent(key, value);
}

void AdSdk::UmengOnEvent(const std::string& key) {
    if (umengClass)
        umengClass->OnEvent(key);
}

std::string AdSdk::GetFbShareUrl() const {
    // adConfg may still be null here and in the getters below; the null is handed on, and
    // RemoteSwitches decides the answer.
    return RemoteSwitches::GetFbShareUrl(adConfg.get());
}

std::vector<int> AdSdk::GetNotificationContent() const {
    return RemoteSwitches::GetNotificationContent(adConfg.get());
}

int AdSdk::GetRatePopTimes() const {
    return RemoteSwitches::GetRatePopTimes(adConfg.get());
}

bool AdSdk::IsForceRedirect() const {
    return RemoteSwitches::IsForceRedirect(adConfg.get());
}

std::string AdSdk::GetRedirectUrl() const {
    return RemoteSwitches::GetRedirectUrl(adConfg.get());
}

bool AdSdk::IsFilterIp() const {
    return RemoteSwitches::IsFilterIp(adConfg.get());
}

std::string AdSdk::GetCheckUrl() const {
    return RemoteSwitches::GetCheckUrl(adConfg.get());
}

void AdSdk::ShowRewardedVideo() {
    Log::Info("ShowRewardedVideo: rewarded " +
              std::string(adConfg && adConfg->showRewardedVideo ? "on" : "off") + ", cap " +
              std::to_string(adConfg ? adConfg->showVideoTimes : 0));
    // The cap lets showVideoTimes + 1 videos start; remote values were set against that.
    if (!adConfg || !adConfg->showRewardedVideo || PopVideoTimes > adConfg->showVideoTimes)
        return;
    std::vector<AdBase*> candidates;
    std::vector<int> weights;
    for (auto& ad : adList) {
        if (ad->IsVideoLoaded()) {
            candidates.push_back(ad.get());
            weights.push_back(ad->priorityVideo);
        }
    }
    auto pick = WeightedPick(weights);
    if (!pick)
        return;
    currentVideo = candidates[*pick];
    // An earlier result must be cleared before the video starts, or it would be taken for the
    // outcome of this one.
    currentVideo->videoFinish = false;
    currentVideo->ShowRewardedVideo();
    // The count covers menu videos as well, since ShowSwitchMenuVideo plays through this method.
    ++PopVideoTimes;
}

// Offered only when a video would really start: rewarded videos on, one ready, cap not reached.
bool AdSdk::canWatchVideo() {
    // This is the cap test of ShowRewardedVideo turned round: with a cap of 2, counts 0, 1 and 2
    // pass and 3 does not. Change both together, or the button would offer a video that does not
    // start.
    return adConfg && adConfg->showRewardedVideo && adConfg->showVideoTimes >= PopVideoTimes &&
           IsVideoReady();
}

bool AdSdk::IsVideoReady() {
    return std::any_of(adList.begin(), adList.end(),
                       [](const auto& ad) { return ad->IsVideoLoaded(); });
}

void AdSdk::DeleteCurrentVideo() {
    if (!currentVideo)
        return;
    // Only the result and the pointer are cleared; the adapter itself stays in adList and can be
    // drawn again.
    currentVideo->videoFinish = false;
    currentVideo = nullptr;
}

engine::Clock::TimePoint AdSdk::Now() const {
    return GetEngine().GetClock().Now();
}

void AdSdk::OnPause() {
    if (umengClass)
        umengClass->OnPause();
    pauseDT = Now();
}

void AdSdk::OnResume() {
    if (umengClass)
        umengClass->OnResume();
    if (!adConfg)
        return;
    // This measures the time away, while ShowSwitchMenuVideo measures the time since the last menu
    // video, and both must be long enough. With an interval of 10, a pause of exactly 10 minutes
    // passes here, but a last video exactly 10 minutes old is still too recent there.
    if (!pauseDT || MinutesBetween(*pauseDT, Now()) >= adConfg->menuVideoInterval)
        ShowSwitchMenuVideo();
}

// ISO 8601 local time; a text that does not read as one counts as absent, and a time in
// the future (the clock was set back) as now.
std::optional<AdSdk::TimePoint> AdSdk::StoredLastDt() {
    data::GameSaveData& save = *data::GameSaveData::Instance();
    auto text = save.Load<std::string>(kLastDtKey);
    if (!text || text->empty())
        return std::nullopt;
    auto stored = engine::Clock::ParseLocalIso(*text);
    if (!stored) {
        Log::Warning("lastDT: \"" + ShortEscaped(*text) + "\" is not a date-time; ignored");
        return std::nullopt;
    }
    return std::min(*stored, Now());
}

void AdSdk::ShowSwitchMenuVideo() {
    if (!adConfg)
        return;
    Log::Info(std::string("ShowSwitchMenuVideo: video ") + (adConfg->showVideo ? "on" : "off"));
    // The saved time replaces the one in memory; when none can be read, the time from this run
    // stands.
    if (auto stored = StoredLastDt())
        lastDT = stored;
    // With no known time the video is due at once.
    const bool due = !lastDT || MinutesBetween(*lastDT, Now()) > adConfg->menuVideoInterval;
    if (!due || !adConfg->showVideo || !IsVideoReady())
        return;
    lastDT = Now();
    data::GameSaveData::Instance()->Save(kLastDtKey, engine::Clock::FormatLocalIso(*lastDT));
    ShowRewardedVideo();
}

// The plain quit window of the home screen, inactive ones included.
void AdSdk::ShowQuit() {
    // Each step is tried only when the one before has nothing to show: the promotion, then the
    // plain window, then leaving the game.
    if (ShowQuitPromotion())
        return;
    if (ui::UIDialog* quitWindow = screens ? screens->QuitWindow() : nullptr) {
        quitWindow->Show(true, nullptr, nullptr);
        return;
    }
    SentToBack();
}

// On Android the task goes to the back and the game keeps running. A desktop has no
// activity: leaving ends the program, once every store is on disk.
void AdSdk::SentToBack() {
    if (activity) {
        activity->MoveTaskToBack();
        return;
    }
    Log::Info("quit: the player left the game");
    GetEngine().GetPrefs().Flush();
    GetEngine().GetApplication().RequestQuit();
}

// Own promotion: the catalogue fetched by the "own" adapter, while "own" is a provider.
bool AdSdk::IsShowSelfAd() const {
    // The answer is worked out on each call from the screens and the provider list; the showSelfAd
    // flag plays no part.
    return screens && screens->PromotionReady() && IsShowProvider("own");
}

bool AdSdk::IsShowRewardBoard() const {
    return screens && screens->RewardBoardReady() && IsShowProvider("own");
}

void AdSdk::ShowSelfAd(const promo::SelfAdIconData& iconData) {
    if (screens)
        screens->ShowPromotion(iconData);
}

void AdSdk::ShowMore() {
    ui::UIDialog* more = screens ? screens->MoreGamesList() : nullptr;
    if (!more)
        return;
    // The flag goes up before the banner is hidden, because hiding may make a network load a new
    // one, and ShowBanner must already refuse it. The flag stays up until SetUIMoreState(false) is
    // called.
    SetUIMoreState(true);
    HideBanner();
    more->Show(true, nullptr, nullptr);
}

bool AdSdk::ShowQuitPromotion() {
    return screens && screens->ShowQuitPromotion();
}

void AdSdk::ShowBannerNextFrame() {
    StartRoutine(ShowBannerAfterAFrame());
}

engine::Routine AdSdk::ShowBannerAfterAFrame() {
    co_await engine::NextFrame();
    // ShowBanner checks the dialogs again after the wait, so one that is still open keeps the
    // banner away.
    ShowBanner();
}

} // namespace hex::ads
