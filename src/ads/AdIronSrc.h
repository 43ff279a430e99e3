#pragma once

#include "ads/AdBase.h"
#include "platform/device/IronsrcSdk.h"

#include <memory>

namespace hex::ads {

// Interstitials and rewarded videos of the network "ironsrc", initialised with the banner id
// as its app key. It has no plain video.
class AdIronSrc : public AdBase {
public:
    bool isInit = false;

    std::string ToString() const override { return "ironsrc"; }
    void RequestBanner() override { OnInit(); }
    void RequestInterstitial() override;
    void RequestVideo() override { OnInit(); }
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsVideoLoaded() override;

private:
    // Every request initialises first, so the network is ready whichever kinds are on.
    void OnInit();

    std::unique_ptr<device::ironsrc::IronSource> network;
};

} // namespace hex::ads
