#pragma once

#include "ads/AdBase.h"
#include "platform/device/VgSdk.h"

#include <memory>

namespace hex::ads {

// Plain and rewarded videos of the network "vg", initialised with the video id as its
// Android app id.
class AdVungle : public AdBase {
public:
    // The network's own code for the orientation of a plain video.
    static constexpr int kOrientation = 6;

    std::string ToString() const override { return "vg"; }
    void RequestVideo() override;
    void ShowVideo() override;
    void ShowRewardedVideo() override;
    bool IsVideoLoaded() override;
    bool HasPlainVideo() const override { return true; }

private:
    std::unique_ptr<device::vg::Vungle> network;
};

} // namespace hex::ads
