#pragma once

#include "platform/device/AdPlaceholders.h"
#include "platform/device/AdScript.h"
#include "platform/device/JsonRecordFile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {

// What the five simulated ad networks share: QA's script, the record of every call and
// event (ad-networks.json in the data folder), the events waiting for a later frame, and
// the placeholders on screen. The network SDKs (AdmobSdk.h, FbSdk.h, IronsrcSdk.h,
// U3dSdk.h, VgSdk.h) are thin fronts over it.
class SimAdNetworks {
public:
    static constexpr const char* kRecordFile = "ad-networks.json";
    using Args = nlohmann::ordered_json;
    // An SDK object's events die with it: posted events hold this weakly.
    using Owner = std::weak_ptr<const void>;

    enum class VideoResult { Completed, Skipped, Failed, NoResult };

    explicit SimAdNetworks(const std::filesystem::path& dataFolder);

    // Replaces the script and starts every turn counter again.
    void SetScript(AdScript value);
    const AdScript& Script() const { return script; }

    void RecordCall(std::string_view network, std::string_view call, Args args = Args::object());
    // Runs `fire` in a later frame, `delay` game seconds from now at the earliest, and
    // records it as `event` then, unless `owner` is gone.
    void Post(std::string_view network, std::string event, Args args, double delay, Owner owner,
              std::function<void()> fire);

    // A load request of `kind` ("banner", "interstitial"): records the call, then in turn
    // of the script fills (`loadedEvent`) or fails (`failedEvent` with the error text).
    void Load(std::string_view network, std::string_view kind, std::string_view placement,
              Owner owner, std::string loadedEvent, std::function<void()> onLoaded,
              std::string failedEvent, std::function<void(const std::string&)> onFailed);

    bool IsVideoAvailable(std::string_view network) const;
    // Shows a video as the script's next outcome says; `onResult` gets what the network
    // would report, in a later frame (NoResult: the video closed without a result).
    void PlayVideo(std::string_view network, std::string_view placement, bool rewarded,
                   Owner owner, std::function<void(VideoResult)> onResult);

    AdPlaceholders& Placeholders() { return placeholders; }

    // Once a frame: due events, then the placeholders' countdown.
    void Update(float deltaTime);
    // At the end of a frame: the record file, when something was added.
    void EndFrame() {
        ++framesEnded;
        FlushRecord();
    }
    void FlushRecord() { record.Flush(); }
    const JsonRecordFile& Record() const { return record; }

private:
    struct Pending {
        double due;
        // Frames that had ended when it was posted: it fires once another one has.
        int postedFrame;
        std::string network;
        std::string event;
        Args args;
        Owner owner;
        std::function<void()> fire;
    };

    void Add(std::string_view network, const char* field, std::string_view name, Args args);
    int NextTurn(std::string key);

    AdScript script;
    JsonRecordFile record;
    AdPlaceholders placeholders;
    std::vector<Pending> pending;
    std::vector<Pending> firing;
    std::map<std::string, int, std::less<>> turns;
    int framesEnded = 0;
};

} // namespace hex::device
