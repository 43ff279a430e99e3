#pragma once

#include "platform/device/SimSdkObject.h"

#include <functional>
#include <string>

// The simulated video network "u3d": placements shown with a result callback.
namespace hex::device::u3d {

enum class ShowResult { Finished, Skipped, Failed };

class Advertisement : public SimSdkObject {
public:
    explicit Advertisement(std::weak_ptr<SimAdNetworks> networks);

    bool IsSupported() const { return true; }
    bool IsInitialized() const { return initialised; }
    void Initialize(const std::string& gameId, bool testMode);
    // The default placement has a video to show.
    bool IsReady();
    void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback);

private:
    bool initialised = false;
};

} // namespace hex::device::u3d
