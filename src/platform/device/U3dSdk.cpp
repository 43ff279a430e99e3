/*
 * Presents scripted videos behind an initialise, check and show interface. Show records the call
 * first, then plays only when the hub is alive, Initialize has run and the script has a video; the
 * result comes back in a later frame.
 */
#include "platform/device/U3dSdk.h"

namespace hex::device::u3d {

Advertisement::Advertisement(std::weak_ptr<SimAdNetworks> networks)
    : SimSdkObject(std::move(networks), "u3d") {}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    Call("Initialize", {{"gameId", gameId}, {"testMode", testMode}});
    initialised = true;
}

bool Advertisement::IsReady() {
    SimAdNetworks* hub = Hub();
    return hub && initialised && hub->IsVideoAvailable(Network());
}

void Advertisement::Show(const std::string& placement,
                         std::function<void(ShowResult)> resultCallback) {
    Call("Show", {{"placement", placement}});
    SimAdNetworks* hub = Hub();
    // When not ready, the call stays in the record but the callback never runs.
    if (!hub || !IsReady())
        return;
    // Only the placement named rewardedVideo is shown as rewarded.
    hub->PlayVideo(Network(), placement, placement == "rewardedVideo", Token(),
                   [callback = std::move(resultCallback)](SimAdNetworks::VideoResult result) {
                       using Result = SimAdNetworks::VideoResult;
                       // A video that closed without a result stays silent too.
                       if (result == Result::NoResult || !callback)
                           return;
                       callback(result == Result::Completed ? ShowResult::Finished
                                : result == Result::Skipped ? ShowResult::Skipped
                                                            : ShowResult::Failed);
                   });
}

} // namespace hex::device::u3d
