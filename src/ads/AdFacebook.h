#pragma once

#include "ads/AdBase.h"
#include "platform/device/FbSdk.h"

#include <memory>

namespace hex::ads {

// Banners and interstitials of the network "fb". Its banner view has no hide: hiding a
// shown view disposes it and asks for a new one.
class AdFacebook : public AdBase {
public:
    static constexpr double kBannerTop = 60;

    std::string ToString() const override { return "fb"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void AddTestDevice(const std::string& deviceId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override { return interstitialLoaded; }

private:
    std::unique_ptr<device::fb::AdView> bannerAd;
    std::unique_ptr<device::fb::InterstitialAd> interstitialAd;
    bool bannerShown = false;
};

} // namespace hex::ads
