/*
 * Turns banner and interstitial calls into load requests and placeholders on the shared simulated
 * networks, which the ad objects hold weakly. A load's answer sets `loaded` before it raises the
 * game's event, so a handler may call Show at once. Show puts nothing up until a load has filled,
 * and nothing once the networks are gone.
 */
#include "platform/device/AdmobSdk.h"

namespace hex::device::admob {

namespace {

SimAdNetworks::Args Keywords(const AdRequest& request) {
    return {{"keywords", request.keywords}};
}

} // namespace

BannerView::BannerView(std::weak_ptr<SimAdNetworks> networks, std::string adUnitId, AdSize,
                       AdPosition)
    : SimSdkObject(std::move(networks), "admob"), id(std::move(adUnitId)) {
    Call("BannerView", {{"id", id}, {"size", "banner"}, {"position", "bottom"}});
}

BannerView::~BannerView() {
    // The placeholder belongs to the networks, not to this view, so the view has to take it down
    // itself.
    if (SimAdNetworks* hub = Hub())
        hub->Placeholders().HideBanner(Network());
}

void BannerView::LoadAd(const AdRequest& request) {
    SimAdNetworks* hub = Hub();
    if (!hub)
        return;
    Call("BannerView.LoadAd", Keywords(request));
    hub->Load(Network(), "banner", id, Token(), "OnAdLoaded",
              [this] {
                  loaded = true;
                  Emit(OnAdLoaded);
              },
              "OnAdFailedToLoad",
              [this](const std::string& message) {
                  // Unlike the interstitial, a failed load leaves `loaded` as it was: a banner
                  // that filled earlier can still be shown.
                  Emit(OnAdFailedToLoad, message);
              });
}

void BannerView::Show() {
    Call("BannerView.Show");
    // Only the placeholder depends on `loaded`; the call above is made either way.
    if (SimAdNetworks* hub = Hub(); hub && loaded)
        hub->Placeholders().ShowBanner(Network(), id, std::nullopt);
}

void BannerView::Hide() {
    Call("BannerView.Hide");
    if (SimAdNetworks* hub = Hub())
        hub->Placeholders().HideBanner(Network());
}

InterstitialAd::InterstitialAd(std::weak_ptr<SimAdNetworks> networks, std::string adUnitId)
    : SimSdkObject(std::move(networks), "admob"), id(std::move(adUnitId)) {
    Call("InterstitialAd", {{"id", id}});
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    SimAdNetworks* hub = Hub();
    if (!hub)
        return;
    Call("InterstitialAd.LoadAd", Keywords(request));
    hub->Load(Network(), "interstitial", id, Token(), "OnAdLoaded",
              [this] {
                  loaded = true;
                  Emit(OnAdLoaded);
              },
              "OnAdFailedToLoad",
              [this](const std::string& message) {
                  loaded = false;
                  Emit(OnAdFailedToLoad, message);
              });
}

void InterstitialAd::Show() {
    Call("InterstitialAd.Show");
    SimAdNetworks* hub = Hub();
    if (!hub || !loaded)
        return;
    // Cleared before the ad goes up, so a second Show without a new load stops at the check above.
    loaded = false;
    hub->Placeholders().ShowInterstitial(Network(), id, Guard([this] { Call("click"); }),
                                         Guard([this] {
                                             Post("OnAdClosed", {}, [this] {
                                                 Emit(OnAdClosed);
                                             });
                                         }));
    Post("OnAdOpening", {}, [this] {
        Emit(OnAdOpening);
    });
}

} // namespace hex::device::admob
