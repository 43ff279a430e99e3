/*
 * Builds the set of services that the game sees as its device and ties them to the engine's frame.
 * The constructor picks an implementation for each service from the device kind and the settings;
 * analytics, online configuration, ad networks and the record of opened addresses exist only on
 * the simulated phone, so their pointers are null on a desktop. Each frame first advances the ad
 * networks, then writes the records at its end. An address opened by the game comes in through
 * OpenUrl, which may pause the game behind a store page.
 */
#include "platform/device/Device.h"

#ifdef __EMSCRIPTEN__
#include "platform/device/BrowserShare.h"
#endif

#include "platform/device/DeviceFrame.h"
#include "platform/device/SimAdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <cassert>

namespace hex::device {

namespace {
// The device constructed last. Each one remembers its predecessor and puts it back when destroyed,
// so nested devices must end in reverse order.
Device* current = nullptr;
}

std::optional<DeviceKind> ParseDeviceKind(std::string_view name) {
    if (name == "desktop")
        return DeviceKind::Desktop;
    if (name == "android-sim")
        return DeviceKind::AndroidSim;
    return std::nullopt;
}

// The names are case-sensitive, and an unknown one gives nullopt, leaving the caller to report it.
std::optional<ShareResult> ParseShareResult(std::string_view name) {
    if (name == "success")
        return ShareResult::Success();
    if (name == "cancel")
        return ShareResult::Cancel();
    if (name == "error")
        return ShareResult::Error("scripted share error");
    return std::nullopt;
}

Device::Device(const DeviceSettings& settings, DeviceHost deviceHost)
    : kind(settings.kind), host(std::move(deviceHost)), previous(current) {
    current = this;
    bool android = kind == DeviceKind::AndroidSim;
    if (android) {
        packages = std::make_unique<SimulatedPackageManager>(settings.installedPackages,
                                                             settings.dataFolder);
    } else {
        // A desktop starts with an empty list; settings.installedPackages is not used there.
        packages = std::make_unique<ListedPackageManager>(std::vector<std::string>{});
    }
    activity = std::make_unique<WindowActivity>(
        host.minimiseWindow, android ? settings.dataFolder : std::filesystem::path());
    notifications = std::make_unique<AlarmFile>(settings.dataFolder);
    // Scripted answers win over every platform's own share. Without them a web build uses the
    // browser for both device kinds, and other builds choose by kind.
    if (settings.shareResults.empty()) {
#ifdef __EMSCRIPTEN__
        share = std::make_unique<BrowserShare>(mainThread);
#else
        if (android)
            share = std::make_unique<SheetShare>(mainThread, host.presentShareSheet);
        else
            share = std::make_unique<ClipboardShare>(mainThread, host.copyLink);
#endif
    } else {
        share = std::make_unique<ScriptedShare>(mainThread, settings.shareResults);
    }
    if (android) {
        analytics = std::make_unique<RecordingAnalytics>(settings.dataFolder);
        onlineConfig = std::make_unique<SourceOnlineConfig>(settings.onlineConfig, host.fetchText,
                                                            settings.dataFolder);
        adNetworks = std::make_shared<SimAdNetworks>(settings.dataFolder);
        adNetworks->SetScript(settings.adScript);
        // Without a running engine no component is made, and OnFrame and OnEndOfFrame run only if
        // someone calls them directly.
        if (engine::Engine::HasCurrent()) {
            engine::Scene& scene = engine::Engine::Current().GetScene();
            engine::GameObject& object = scene.CreateGameObject("(device) frame", nullptr, false);
            // Keeps the object through a clearing of the scene; otherwise the networks and records
            // would lose their frame calls.
            scene.KeepOnClear(object);
            DeviceFrame& driver = object.AddComponent<DeviceFrame>();
            driver.device = this;
            frame = &driver;
        }
        openedUrls = std::make_unique<JsonRecordFile>(settings.dataFolder / kOpenedUrlsFile,
                                                      JsonRecordFile::Start::ContinueEarlierRuns);
        // The handler captures this device, so the destructor has to take it back.
        if (host.routeOpenedUrls)
            host.routeOpenedUrls([this](std::string_view address) { return OpenUrl(address); });
    } else {
        if (!settings.onlineConfig.empty())
            engine::Log::Info("Device: a desktop has no online configuration; \"" +
                              settings.onlineConfig + "\" is not read");
    }
}

Device::~Device() {
    // The component holds a plain pointer to this device, so it is cleared before its object is
    // destroyed.
    if (DeviceFrame* driver = frame.Get()) {
        driver->device = nullptr;
        driver->GetScene().Destroy(driver->GetGameObject());
    }
    // Writes what was recorded since the last end of frame, while the services still exist.
    FlushRecords();
    if (openedUrls && host.routeOpenedUrls)
        host.routeOpenedUrls(nullptr);
    current = previous;
}

void Device::OnFrame(float deltaTime) {
    if (adNetworks)
        adNetworks->Update(deltaTime);
}

void Device::OnEndOfFrame() {
    if (adNetworks)
        adNetworks->EndFrame();
    FlushRecords();
}

void Device::FlushRecords() {
    if (adNetworks)
        adNetworks->FlushRecord();
    if (analytics)
        analytics->Flush();
    // Needs no null check: the constructor makes an activity for both kinds.
    activity->Flush();
    if (openedUrls)
        openedUrls->Flush();
}

namespace {

// The "id" of "market://details?id=com.maker.game&referrer=...", or "" when there is none.
std::string MarketAppId(std::string_view address) {
    std::size_t query = address.find('?');
    if (query == std::string_view::npos)
        return {};
    std::string_view rest = address.substr(query + 1);
    while (!rest.empty()) {
        // The last pair has no '&' after it, so npos is cut down to the length of the rest.
        std::size_t end = std::min(rest.find('&'), rest.size());
        std::string_view pair = rest.substr(0, end);
        if (pair.starts_with("id="))
            return std::string(pair.substr(3));
        // Steps over the pair and its '&', but never past the end, which remove_prefix does not
        // allow.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return {};
}

} // namespace

// False means that this device takes no addresses, as on a desktop. Otherwise the address is
// recorded first and the answer is true, even when no store page can be shown for it.
bool Device::OpenUrl(std::string_view address) {
    if (!openedUrls)
        return false;
    engine::Log::Info("Device: open " + std::string(address));
    openedUrls->Add({{"t", host.gameSeconds ? host.gameSeconds() : 0.0}, {"url", address}});
    if (!address.starts_with("market:"))
        return true;
    std::string appId = MarketAppId(address);
    if (!IsPackageId(appId) || !host.presentStoreSheet) {
        engine::Log::Warning("Device: the store cannot show a page for " + std::string(address));
        return true;
    }
    // Paused before the sheet appears; the answer resumes the game.
    if (host.setPaused)
        host.setPaused(true);
    host.presentStoreSheet(appId, [this, appId](bool install) {
        // Installed before the pause ends, so the game finds the package when it runs again.
        if (install)
            packages->Install(appId);
        if (host.setPaused)
            host.setPaused(false);
    });
    return true;
}

Device& Device::Current() {
    // The assert is gone in builds with NDEBUG, so code that may run without a device must ask
    // HasCurrent first.
    assert(current && "no device is running");
    return *current;
}

bool Device::HasCurrent() {
    return current != nullptr;
}

std::unique_ptr<SoundPlayer> Device::CreateSoundPlayer() const {
    return std::make_unique<ClipSoundPlayer>(host.audio);
}

} // namespace hex::device
