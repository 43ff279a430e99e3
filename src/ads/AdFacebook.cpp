/*
 * Loads and shows fb banners and interstitials, reporting load results to the AdBase handlers. A
 * banner view serves one showing, and hiding it starts the load of its successor, while an
 * interstitial object is loaded again after it closes. bannerShown tells a view on screen from one
 * merely loaded.
 */
#include "ads/AdFacebook.h"

#include "platform/device/SimAdNetworks.h"
#include "platform/engine/services/Log.h"

namespace hex::ads {

namespace fb = device::fb;
namespace Log = engine::Log;

void AdFacebook::RequestBanner() {
    if (idBanner.empty()) {
        Log::Info("RequestBanner banner id = null");
        return;
    }
    bannerShown = false;
    bannerAd = std::make_unique<fb::AdView>(Networks(), idBanner, fb::AdSize::BannerHeight90);
    // The view is tied to the parent object of this moment; a later ChangeParent counts from the
    // next request on.
    bannerAd->Register(goParent.Get());
    // A loaded view stays off screen until the controller shows it.
    bannerAd->AdViewDidLoad = [this] { OnBannerLoadSucceeded(); };
    bannerAd->AdViewDidFailWithError = [this](const std::string& error) {
        OnBannerLoadFailed(error);
    };
    bannerAd->LoadAd();
}

void AdFacebook::RequestInterstitial() {
    if (idInterstitail.empty()) {
        Log::Info("RequestBanner interstitail id = null");
        return;
    }
    interstitialAd = std::make_unique<fb::InterstitialAd>(Networks(), idInterstitail);
    interstitialAd->Register(goParent.Get());
    interstitialAd->InterstitialAdDidLoad = [this] { OnInterstitialLoadSucceeded(); };
    interstitialAd->InterstitialAdDidFailWithError = [this](const std::string& error) {
        OnInterstitialLoadFailed(error);
    };
    interstitialAd->InterstitialAdDidClick = [this] {
        Log::Info("fb interstitial clicked");
        interstitialAd->LoadAd();
    };
    // Without this the network would give one interstitial per run.
    interstitialAd->InterstitialAdDidClose = [this] { interstitialAd->LoadAd(); };
    interstitialAd->LoadAd();
}

void AdFacebook::AddTestDevice(const std::string& deviceId) {
    if (auto networks = Networks().lock())
        fb::AddTestDevice(*networks, deviceId);
}

void AdFacebook::ShowBanner() {
    if (!IsBannerLoaded())
        return;
    bannerAd->Show(kBannerTop);
    bannerShown = true;
}

// Disposing is the view's only way off screen; a new view is loaded for the next show.
void AdFacebook::HideBanner() {
    // OnBannerLoadSucceeded calls this for every loaded view. Without the bannerShown test each
    // fresh view would be disposed and requested again, without end.
    if (!bannerAd || !bannerShown)
        return;
    bannerAd->Dispose();
    bannerShown = false;
    // Cleared before the request, so the disposed view can't be shown and a success reported by
    // the new one isn't overwritten.
    bannerLoaded = false;
    RequestBanner();
}

void AdFacebook::ShowInterstitial() {
    if (!IsInterstitalLoaded())
        return;
    interstitialAd->Show();
    // The ad is spent once shown; the flag returns when the load started on closing succeeds.
    interstitialLoaded = false;
}

} // namespace hex::ads
