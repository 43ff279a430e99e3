/*
 * Turns scripted videos into the callbacks of the vg agent. Both PlayAd forms record their own
 * arguments and then meet in Play, which queues the started event and asks the hub for the video,
 * whose result becomes the finished event. The lambdas can capture this because the hub skips
 * events whose owner token has expired.
 */
#include "platform/device/VgSdk.h"

namespace hex::device::vg {

Vungle::Vungle(std::weak_ptr<SimAdNetworks> networks) : SimSdkObject(std::move(networks), "vg") {}

void Vungle::Init(const std::string& androidAppId, const std::string& iosAppId,
                  const std::string& windowsAppId) {
    Call("init", {{"android", androidAppId}, {"ios", iosAppId}, {"windows", windowsAppId}});
    initialised = true;
    // The record keeps availability as it is now, while the subscriber gets it as it is when the
    // event fires.
    Post("adPlayableEvent", {{"playable", IsAdvertAvailable()}}, [this] {
        Emit(adPlayableEvent, IsAdvertAvailable());
    });
}

bool Vungle::IsAdvertAvailable() {
    SimAdNetworks* hub = Hub();
    return hub && initialised && hub->IsVideoAvailable(Network());
}

void Vungle::PlayAd(bool incentivized, const std::string& user, int orientation) {
    Call("playAd", {{"incentivized", incentivized}, {"user", user}, {"orientation", orientation}});
    Play(incentivized);
}

void Vungle::PlayAd(const std::map<std::string, bool>& options) {
    Args args = Args::object();
    for (const auto& [name, value] : options)
        args[name] = value;
    Call("playAd", {{"options", args}});
    auto incentivized = options.find("incentivized");
    // A missing option counts as not incentivized.
    Play(incentivized != options.end() && incentivized->second);
}

void Vungle::Play(bool incentivized) {
    SimAdNetworks* hub = Hub();
    if (!hub || !IsAdvertAvailable())
        return;
    // Read before the video starts, so the finished event reports this length even if the script
    // is replaced meanwhile.
    const double length = hub->Script().Video(Network()).length;
    Post("onAdStartedEvent", {}, [this] {
        Emit(onAdStartedEvent);
    });
    hub->PlayVideo(Network(), "DefaultPlacement", incentivized, Token(),
                   [this, length](SimAdNetworks::VideoResult result) {
                       using Result = SimAdNetworks::VideoResult;
                       if (result == Result::NoResult)
                           return;
                       AdFinishedEventArgs args;
                       args.AdDuration = length;
                       args.IsCompletedView = result == Result::Completed;
                       // A completed video of length 30 reports 30 watched, a skipped or failed
                       // one 0.
                       args.TimeWatched = args.IsCompletedView ? length : 0;
                       Emit(onAdFinishedEvent, args);
                   });
}

} // namespace hex::device::vg
