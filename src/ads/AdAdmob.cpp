/*
 * Connects the banner view and the interstitial to the load handlers and event callback of AdBase.
 * The inherited loaded flags gate showing: the base handlers set them, and closing an interstitial
 * clears its flag here. Ids and adConf must be in place before a request, because both are read
 * while it is built.
 */
#include "ads/AdAdmob.h"

#include "ads/AdConfig.h"
#include "utils/Utils.h"

namespace hex::ads {

namespace admob = device::admob;

void AdAdmob::RequestBanner() {
    bannerView = std::make_unique<admob::BannerView>(Networks(), idBanner, admob::AdSize::Banner,
                                                     admob::AdPosition::Bottom);
    // Callbacks are attached before LoadAd so that no answer can arrive unheard.
    bannerView->OnAdLoaded = [this] { OnBannerLoadSucceeded(); };
    bannerView->OnAdFailedToLoad = [this](const std::string& message) {
        OnBannerLoadFailed(message);
    };
    bannerView->LoadAd(CreateAdRequest());
}

void AdAdmob::RequestInterstitial() {
    interstitial = std::make_unique<admob::InterstitialAd>(Networks(), idInterstitail);
    interstitial->OnAdLoaded = [this] { OnInterstitialLoadSucceeded(); };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) {
        OnInterstitialLoadFailed(message);
    };
    interstitial->OnAdOpening = [this] { SafeCallback(AdEvent::interstitial_opened); };
    interstitial->OnAdClosed = [this] {
        // The flag falls before the reload, so the used interstitial does not count as ready while
        // its successor loads into the same object.
        interstitialLoaded = false;
        interstitial->LoadAd(CreateAdRequest());
        SafeCallback(AdEvent::interstitial_closed);
    };
    interstitial->LoadAd(CreateAdRequest());
}

admob::AdRequest AdAdmob::CreateAdRequest() const {
    admob::AdRequestBuilder builder;
    if (adConf) {
        for (const auto& [key, value] : adConf->GetAdBuildOpts()) {
            if (key != "keyword")
                continue;
            // A value that splits into no list becomes an empty one and adds no keyword.
            for (std::string& word :
                 utils::Utils::SplitStr(value).value_or(std::vector<std::string>{}))
                builder.AddKeyword(std::move(word));
        }
    }
    return builder.Build();
}

void AdAdmob::ShowBanner() {
    if (IsBannerLoaded())
        bannerView->Show();
}

void AdAdmob::HideBanner() {
    if (bannerView)
        bannerView->Hide();
}

void AdAdmob::ShowInterstitial() {
    if (IsInterstitalLoaded())
        interstitial->Show();
}

} // namespace hex::ads
