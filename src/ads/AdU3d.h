#pragma once

#include "ads/AdBase.h"
#include "platform/device/U3dSdk.h"

#include <memory>

namespace hex::ads {

// Plain and rewarded videos of the network "u3d", initialised with the video id as its
// game id.
class AdU3d : public AdBase {
public:
    std::string ToString() const override { return "u3d"; }
    void RequestVideo() override;
    void ShowVideo() override;
    void ShowRewardedVideo() override;
    bool IsVideoLoaded() override;
    bool HasPlainVideo() const override { return true; }

private:
    void Show(const std::string& placement);
    void HandleShowResult(device::u3d::ShowResult result);

    std::unique_ptr<device::u3d::Advertisement> network;
};

} // namespace hex::ads
