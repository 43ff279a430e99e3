/*
 * Fetches and plays videos through one network object, which the first RequestVideo creates; until
 * then a show starts nothing and IsVideoLoaded answers false. A show resets the old result, and
 * the network's callback later sets videoFinish and videoFail to opposite values.
 */
#include "ads/AdU3d.h"

#include "platform/engine/services/Log.h"

namespace hex::ads {

namespace Log = engine::Log;
using device::u3d::ShowResult;

void AdU3d::RequestVideo() {
    Log::Info("u3d RequestVideo");
    if (!network)
        network = std::make_unique<device::u3d::Advertisement>(Networks());
    if (!network->IsSupported()) {
        Log::Warning("u3d: not supported on this platform");
        return;
    }
    // Repeated requests reuse the object, and Initialize runs again only while the network is
    // still not initialised.
    if (network->IsInitialized()) {
        Log::Info("u3d: already initialised");
        return;
    }
    network->Initialize(idVideo, true);
}

void AdU3d::ShowVideo() {
    Show("video");
}

void AdU3d::ShowRewardedVideo() {
    Show("rewardedVideo");
}

void AdU3d::Show(const std::string& placement) {
    // The reset comes before the readiness test, so it also happens for a show that cannot start.
    ResetVideoResult();
    Log::Info("u3d show " + placement);
    if (network && network->IsInitialized() && network->IsReady())
        network->Show(placement, [this](ShowResult result) { HandleShowResult(result); });
}

bool AdU3d::IsVideoLoaded() {
    bool ready = network && network->IsReady();
    Log::Info(std::string("u3d ready: ") + (ready ? "yes" : "no"));
    return ready;
}

void AdU3d::HandleShowResult(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        videoFinish = true;
        videoFail = false;
        Log::Info("u3d video completed");
        break;
    // A skipped video sets the same flags as one that failed to show.
    case ShowResult::Skipped:
        videoFinish = false;
        videoFail = true;
        Log::Warning("u3d video skipped");
        break;
    case ShowResult::Failed:
        videoFinish = false;
        videoFail = true;
        Log::Error("u3d video failed to show");
        break;
    }
}

} // namespace hex::ads
