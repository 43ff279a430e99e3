#include "platform/device/Device.h"

#include "platform/device/DeviceFrame.h"
#include "platform/device/SimAdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"

#include <cassert>

namespace hex::device {

namespace {
Device* current = nullptr;
}

std::optional<DeviceKind> ParseDeviceKind(std::string_view name) {
    if (name == "desktop")
        return DeviceKind::Desktop;
    if (name == "android-sim")
        return DeviceKind::AndroidSim;
    return std::nullopt;
}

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
    packages = std::make_unique<ListedPackageManager>(android ? settings.installedPackages
                                                              : std::vector<std::string>{});
    activity = std::make_unique<WindowActivity>(
        host.minimiseWindow, android ? settings.dataFolder : std::filesystem::path());
    notifications = std::make_unique<AlarmFile>(settings.dataFolder);
    if (settings.shareResults.empty()) {
        share = std::make_unique<SheetShare>(mainThread, host.presentShareSheet);
    } else {
        share = std::make_unique<ScriptedShare>(mainThread, settings.shareResults);
    }
    if (android) {
        analytics = std::make_unique<RecordingAnalytics>(settings.dataFolder);
        onlineConfig = std::make_unique<SourceOnlineConfig>(settings.onlineConfig, host.fetchText,
                                                            settings.dataFolder);
        adNetworks = std::make_shared<SimAdNetworks>(settings.dataFolder);
        adNetworks->SetScript(settings.adScript);
        if (engine::Engine::HasCurrent()) {
            engine::Scene& scene = engine::Engine::Current().GetScene();
            engine::GameObject& object = scene.CreateGameObject("(device) frame", nullptr, false);
            scene.KeepOnClear(object);
            DeviceFrame& driver = object.AddComponent<DeviceFrame>();
            driver.device = this;
            frame = &driver;
        }
    } else {
        if (!settings.onlineConfig.empty())
            engine::Log::Info("Device: a desktop has no online configuration; \"" +
                              settings.onlineConfig + "\" is not read");
    }
}

Device::~Device() {
    if (DeviceFrame* driver = frame.Get()) {
        driver->device = nullptr;
        driver->GetScene().Destroy(driver->GetGameObject());
    }
    FlushRecords();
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
    activity->Flush();
}

Device& Device::Current() {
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
