#pragma once

#include "ads/AdBase.h"
#include "platform/device/AdmobSdk.h"

#include <memory>

namespace hex::ads {

// Banners and interstitials of the network "admob".
class AdAdmob : public AdBase {
public:
    std::string ToString() const override { return "admob"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override { return interstitialLoaded; }

    // Every word of "ad_build"'s "keyword" entries is a keyword of the request.
    device::admob::AdRequest CreateAdRequest() const;

private:
    std::unique_ptr<device::admob::BannerView> bannerView;
    std::unique_ptr<device::admob::InterstitialAd> interstitial;
};

} // namespace hex::ads
