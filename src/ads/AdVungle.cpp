/*
 * Plays videos through a network object that the first RequestVideo builds, wires up and
 * initialises; later requests return at once. A show starts nothing while there is no object or no
 * advert available. The finish event, not the show call, sets the outcome flags.
 */
#include "ads/AdVungle.h"

#include "platform/engine/services/Log.h"

namespace hex::ads {

namespace Log = engine::Log;

void AdVungle::RequestVideo() {
    Log::Info("vg RequestVideo");
    if (network)
        return;
    network = std::make_unique<device::vg::Vungle>(Networks());
    // The handlers are attached before Init, so an event raised during start-up already finds
    // them.
    network->onAdStartedEvent = [] { Log::Info("vg ad started"); };
    network->onAdFinishedEvent = [this](const device::vg::AdFinishedEventArgs& args) {
        Log::Info("vg ad finished: watched " + std::to_string(args.TimeWatched) + " of " +
                  std::to_string(args.AdDuration) + " s, clicked " +
                  (args.WasCallToActionClicked ? "yes" : "no") + ", completed " +
                  (args.IsCompletedView ? "yes" : "no"));
        // Watching time and clicks are only logged. A view of 10 of 30 s that is not reported as
        // completed sets videoFail.
        videoFinish = args.IsCompletedView;
        videoFail = !args.IsCompletedView;
    };
    network->adPlayableEvent = [](bool playable) {
        Log::Info(std::string("vg playable: ") + (playable ? "yes" : "no"));
    };
    network->onLogEvent = [](const std::string& line) { Log::Info("vg: " + line); };
    network->Init(idVideo, "", "");
}

void AdVungle::ShowVideo() {
    ResetVideoResult();
    Log::Info("vg ShowVideo");
    if (IsVideoLoaded())
        network->PlayAd(false, "", kOrientation);
}

void AdVungle::ShowRewardedVideo() {
    ResetVideoResult();
    Log::Info("vg ShowRewardedVideo");
    if (IsVideoLoaded())
        network->PlayAd({{"incentivized", true}});
}

bool AdVungle::IsVideoLoaded() {
    bool available = network && network->IsAdvertAvailable();
    Log::Info(std::string("vg advert available: ") + (available ? "yes" : "no"));
    return available;
}

} // namespace hex::ads
