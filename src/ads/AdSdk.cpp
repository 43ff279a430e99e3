#include "ads/AdSdk.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "ui/UIControl.h"
#include "ui/UIQuitWindow.h"

namespace hex::ads {

namespace {

device::AnalyticsAgent* Analytics() {
    return device::Device::HasCurrent() ? device::Device::Current().Analytics() : nullptr;
}

bool OnPhone() {
    return device::Device::HasCurrent() && device::Device::Current().IsAndroid();
}

} // namespace

void AdSdk::Init(engine::GameObject& /*canvas*/) {
    if (device::AnalyticsAgent* analytics = Analytics())
        analytics->Init();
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

bool AdSdk::IsForceRedirect() {
    return false;
}

std::string AdSdk::GetRedirectUrl() {
    return "";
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
