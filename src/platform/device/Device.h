#pragma once

#include "platform/device/Activity.h"
#include "platform/device/AdScript.h"
#include "platform/device/AnalyticsAgent.h"
#include "platform/device/CallbackQueue.h"
#include "platform/device/NotificationPlugin.h"
#include "platform/device/OnlineConfigAgent.h"
#include "platform/device/JsonRecordFile.h"
#include "platform/device/PackageManager.h"
#include "platform/device/SocialShare.h"
#include "platform/device/SoundPlayer.h"
#include "platform/engine/scene/Handle.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {

enum class DeviceKind { Desktop, AndroidSim };

// "desktop" or "android-sim".
std::optional<DeviceKind> ParseDeviceKind(std::string_view name);
// "success", "cancel" or "error".
std::optional<ShareResult> ParseShareResult(std::string_view name);

struct DeviceSettings {
    DeviceKind kind = DeviceKind::Desktop;
    std::filesystem::path dataFolder;
    // The simulated device's installed applications.
    std::vector<std::string> installedPackages;
    // The simulated device's online configuration: a JSON file or an http(s) address.
    std::string onlineConfig;
    // Scripted answers to link shares; without them the simulated phone's player answers on a
    // sheet and the desktop copies the link.
    std::vector<ShareResult> shareResults;
    // The simulated ad networks' script; none: every load fills and every video completes.
    AdScript adScript;
};

using PresentStoreSheet =
    std::function<void(const std::string& appId, std::function<void(bool install)> answer)>;
using UrlHandler = std::function<bool(std::string_view address)>;

// What the services need from the engine.
struct DeviceHost {
    std::function<void()> minimiseWindow = nullptr;
    FetchText fetchText = nullptr;
    AudioOutput audio = nullptr;
    PresentShareSheet presentShareSheet = nullptr;
    CopyLink copyLink = nullptr;
    PresentStoreSheet presentStoreSheet = nullptr;
    // The application pauses while the store is in front, and resumes after.
    std::function<void(bool paused)> setPaused = nullptr;
    std::function<double()> gameSeconds = nullptr;
    // Hands the addresses the game opens to the device (an empty handler takes them back).
    std::function<void(UrlHandler)> routeOpenedUrls = nullptr;
};

// The services the game reaches through the Android side. On a desktop the platform is
// not Android: there is no analytics agent and no online configuration. One device runs at
// a time, beside the engine; game code reaches it through Device::Current().
class SimAdNetworks;
class DeviceFrame;

class Device {
public:
    static constexpr const char* kOpenedUrlsFile = "opened-urls.json";

    Device(const DeviceSettings& settings, DeviceHost host);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    static Device& Current();
    static bool HasCurrent();

    DeviceKind Kind() const { return kind; }
    bool IsAndroid() const { return kind == DeviceKind::AndroidSim; }

    PackageManager& Packages() { return *packages; }
    Activity& CurrentActivity() { return *activity; }
    // None on a desktop.
    AnalyticsAgent* Analytics() { return analytics.get(); }
    // None on a desktop.
    OnlineConfigAgent* OnlineConfig() { return onlineConfig.get(); }
    NotificationPlugin& Notifications() { return *notifications; }
    // The simulated device's record of opened addresses; none on a desktop.
    // What the simulated device does with an address the game opens: records it, and shows
    // the store page of a market link.
    bool OpenUrl(std::string_view address);
    SocialShare& Share() { return *share; }
    std::unique_ptr<SoundPlayer> CreateSoundPlayer() const;
    // Run once a frame by the main loop: delivers the services' answers.
    CallbackQueue& MainThread() { return mainThread; }
    // The simulated ad networks; none on a desktop. Their SDK objects hold them weakly, so
    // an ad object that outlives the device does nothing.
    std::weak_ptr<SimAdNetworks> AdNetworks() const { return adNetworks; }
    SimAdNetworks* AdNetworksNow() const { return adNetworks.get(); }

    // The engine's frame, through a component the device keeps in the running scene: the
    // networks' due events, then at the end of the frame the record files.
    void OnFrame(float deltaTime);
    void OnEndOfFrame();
    // Writes the record files now (tests read them between frames).
    void FlushRecords();

private:
    DeviceKind kind;
    DeviceHost host;
    CallbackQueue mainThread;
    std::unique_ptr<PackageManager> packages;
    std::unique_ptr<WindowActivity> activity;
    std::unique_ptr<RecordingAnalytics> analytics;
    std::unique_ptr<OnlineConfigAgent> onlineConfig;
    std::unique_ptr<NotificationPlugin> notifications;
    std::unique_ptr<SocialShare> share;
    std::shared_ptr<SimAdNetworks> adNetworks;
    engine::Handle<DeviceFrame> frame;
    // Every address the game asked to open: {"t": game seconds, "url": text}, over runs.
    std::unique_ptr<JsonRecordFile> openedUrls;
    Device* previous = nullptr;
};

} // namespace hex::device
