/*
 * Offers a video agent that answers through callbacks its user assigns; empty ones are skipped.
 * Init comes first, since until then IsAdvertAvailable is false and PlayAd records the call but
 * plays nothing.
 */
#pragma once

#include "platform/device/SimSdkObject.h"

#include <functional>
#include <map>
#include <string>

// The simulated video network "vg": one agent with started, finished, playable and log
// events.
namespace hex::device::vg {

struct AdFinishedEventArgs {
    // Equals AdDuration for a completed view and 0 otherwise, with nothing in between.
    double TimeWatched = 0;
    double AdDuration = 0;
    bool IsCompletedView = false;
    bool WasCallToActionClicked = false;
};

class Vungle : public SimSdkObject {
public:
    explicit Vungle(std::weak_ptr<SimAdNetworks> networks);

    std::function<void()> onAdStartedEvent;
    std::function<void(const AdFinishedEventArgs&)> onAdFinishedEvent;
    std::function<void(bool playable)> adPlayableEvent;
    std::function<void(const std::string& line)> onLogEvent;

    void Init(const std::string& androidAppId, const std::string& iosAppId,
              const std::string& windowsAppId);
    // Also false once the hub is gone.
    bool IsAdvertAvailable();
    void PlayAd(bool incentivized, const std::string& user, int orientation);
    void PlayAd(const std::map<std::string, bool>& options);

private:
    void Play(bool incentivized);

    bool initialised = false;
};

} // namespace hex::device::vg
