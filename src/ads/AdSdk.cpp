#include "ads/AdSdk.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "promo/AdRewardBoard.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdInterstitial.h"
#include "promo/SelfAdQuitDialog.h"
#include "promo/UIMore.h"
#include "rewards/Utils.h"
#include "ui/UIControl.h"
#include "ui/UIQuitWindow.h"

#include <algorithm>
#include <optional>

namespace hex::ads {

namespace {

device::AnalyticsAgent* Analytics() {
    return device::Device::HasCurrent() ? device::Device::Current().Analytics() : nullptr;
}

constexpr const char* kShareUrl = HEX_SHARE_URL;

AdBase* currentVideo = nullptr;

// The value of `key` in an online parameter "key=value;key=value": the first entry or the
// last; none when the key is absent.
std::optional<std::string> ParamValue(std::string_view params, std::string_view key, bool first) {
    std::optional<std::string> found;
    while (!params.empty()) {
        const std::size_t end = std::min(params.find(';'), params.size());
        const std::string_view entry = params.substr(0, end);
        params.remove_prefix(std::min(end + 1, params.size()));
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos || entry.substr(0, equals) != key)
            continue;
        found = std::string(entry.substr(equals + 1));
        if (first)
            break;
    }
    return found;
}

std::string OnlineParams(std::string_view name) {
    device::OnlineConfigAgent* agent = device::Device::Current().OnlineConfig();
    return agent ? agent->GetConfigParams(name) : "";
}

bool OnPhone() {
    return device::Device::HasCurrent() && device::Device::Current().IsAndroid();
}

// Own promotion runs on the phone only.
bool IsShowOwn() {
    return OnPhone();
}

bool moreDialogShowing = false;

engine::GameObject* Canvas() {
    ui::UIControl* control = ui::UIControl::gUIControl;
    return control ? control->canvas.Get() : nullptr;
}

// The promotion's quit dialog with a "quit" picture, when own promotion has one.
bool ShowQuitPromotion() {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    engine::GameObject* canvas = Canvas();
    if (!IsShowOwn() || !catalogue || !canvas)
        return false;
    std::optional<promo::SelfAdUnit> unit = catalogue->GetAvaiableAd("quit", true);
    if (!unit)
        return false;
    promo::SelfAdQuitDialog* dialog = nullptr;
    std::vector<promo::SelfAdQuitDialog*> found;
    canvas->GetScene().FindObjectsOfType(found, true);
    if (!found.empty())
        dialog = found.front();
    if (!dialog)
        return false;
    dialog->SetAd(*unit);
    AdSdk::HideBanner();
    dialog->ShowQuitDialog([] { AdSdk::ShowBanner(); });
    return true;
}

} // namespace

void AdSdk::Init(engine::GameObject& /*canvas*/) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->Init();
    // Own promotion: the catalogue is fetched once per run.
    if (IsShowOwn()) {
        if (promo::SelfAd* catalogue = promo::SelfAd::Instance())
            catalogue->Init("");
    }
}

void AdSdk::OnResume() {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->OnResume();
}

void AdSdk::OnPause() {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->OnPause();
}

void AdSdk::ShowQuit() {
    if (ShowQuitPromotion())
        return;
    ui::UIControl* control = ui::UIControl::gUIControl;
    if (control && control->uiQuitWindow) {
        control->ShowQuitWindow(true, nullptr, nullptr);
        return;
    }
    SentToBack();
}

void AdSdk::SentToBack() {
    if (OnPhone()) {
        device::Device::Current().CurrentActivity().MoveTaskToBack();
        return;
    }
    if (ui::UIControl* control = ui::UIControl::gUIControl) {
        engine::Log::Info("quit: the player left the game");
        control->GetEngine().GetApplication().RequestQuit();
    }
}

void AdSdk::ShowSwitchMenuVideo() {}

bool AdSdk::canWatchVideo() {
    return false;
}

void AdSdk::ShowRewardedVideo() {}

AdBase* AdSdk::GetCurrentVideo() {
    return currentVideo;
}

void AdSdk::DeleteCurrentVideo() {
    currentVideo = nullptr;
}

void AdSdk::SetCurrentVideo(AdBase* video) {
    currentVideo = video;
}

void AdSdk::ShowSmartInterstitial(int /*times*/) {}

// Off Android there is no online configuration.
int AdSdk::GetRatePopTimes() {
    if (!OnPhone())
        return 0;
    const auto pop = ParamValue(OnlineParams("app_opts"), "rate_pop", true);
    return pop ? rewards::Utils::ParserInt(*pop, 0) : 0;
}

std::string AdSdk::GetFbShareUrl() {
    if (OnPhone())
        if (auto url = ParamValue(OnlineParams("fb_share"), "url", false))
            return *url;
    return kShareUrl;
}

bool AdSdk::IsForceRedirect() {
    return false;
}

std::string AdSdk::GetRedirectUrl() {
    return "";
}

bool AdSdk::IsShowSelfAd() {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    return IsShowOwn() && catalogue && catalogue->IsShowAd();
}

bool AdSdk::IsShowRewardBoard() {
    if (!IsShowOwn())
        return false;
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    promo::AdRewardBoard* board = promo::AdRewardBoard::Instance();
    return catalogue && catalogue->inited && board && board->inited;
}

void AdSdk::ShowSelfAd(const promo::SelfAdIconData& iconData) {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    std::optional<promo::SelfAdUnit> unit =
        catalogue ? catalogue->GetAvaiableAd(iconData, true) : std::nullopt;
    engine::GameObject* canvas = Canvas();
    if (!unit || !canvas || !IsShowOwn())
        return;
    promo::SelfAdInterstitial::ShowOn(*canvas, *unit, nullptr);
}

void AdSdk::ShowMore() {
    ui::UIControl* control = ui::UIControl::gUIControl;
    promo::UIMore* more = control ? control->uiMore.Get() : nullptr;
    if (!more)
        return;
    SetUIMoreState(true);
    more->Show(true, nullptr, nullptr);
}

void AdSdk::SetUIMoreState(bool isshow) {
    moreDialogShowing = isshow;
}

bool AdSdk::IsShowingMoreDialog() {
    return moreDialogShowing;
}

// No banner network runs beside the own promotion yet.
void AdSdk::ShowBanner() {
    if (!moreDialogShowing)
        engine::Log::Info("AdSdk ShowBanner");
}

void AdSdk::HideBanner() {
    engine::Log::Info("AdSdk HideBanner");
}

void AdSdk::UmengStartLevel(std::string_view level) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->StartLevel(level);
}

void AdSdk::UmengFinishLevel(std::string_view level) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->FinishLevel(level);
}

void AdSdk::UmengFailLevel(std::string_view level) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->FailLevel(level);
}

void AdSdk::UmengOnEvent(std::string_view eventId) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->OnEvent(eventId);
}

void AdSdk::UmengOnEvent(std::string_view eventId, std::string_view value) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->OnEvent(eventId, value);
}

} // namespace hex::ads
