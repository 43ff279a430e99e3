/*
 * Drives a simulated banner and interstitial network. Both ad types follow the same path: LoadAd
 * hands the hub one callback for success and one for failure, the success callback sets `loaded`,
 * and Show draws a placeholder only while that flag is set. The hub is fetched through Hub() when
 * it is needed, and without one loads and shows do nothing. Results reach the game through the
 * public callback members, which go through Emit.
 */
#include "platform/device/FbSdk.h"

#include "platform/engine/scene/GameObject.h"

namespace hex::device::fb {

namespace {

std::string ParentName(engine::GameObject* parent) {
    return parent ? parent->GetName() : std::string();
}

} // namespace

// The size handed to Call is a fixed text, whatever AdSize is passed in.
AdView::AdView(std::weak_ptr<SimAdNetworks> networks, std::string placementId, AdSize)
    : SimSdkObject(std::move(networks), "fb"), id(std::move(placementId)) {
    Call("AdView", {{"id", id}, {"size", "banner_height_90"}});
}

// Takes a banner still on screen down with its view; the test keeps an explicit Dispose from being
// repeated here.
AdView::~AdView() {
    if (!disposed)
        Dispose();
}

void AdView::Register(engine::GameObject* parent) {
    Call("AdView.Register", {{"parent", ParentName(parent)}});
}

void AdView::LoadAd() {
    SimAdNetworks* hub = Hub();
    // Comes before the early return, so a load asked of a disposed view still shows up in Call,
    // with `disposed` true.
    Call("AdView.LoadAd", {{"disposed", disposed}});
    if (!hub || disposed)
        return;
    hub->Load(Network(), "banner", id, Token(), "AdViewDidLoad",
              [this] {
                  // Set before the event goes out, so a handler that calls Show at once finds the
                  // view loaded.
                  loaded = true;
                  Emit(AdViewDidLoad);
              },
              "AdViewDidFailWithError",
              [this](const std::string& error) {
                  Emit(AdViewDidFailWithError, error);
              });
}

// Leaves `loaded` set, so one load allows several shows, for example again at another `y`.
// `disposed` is tested as well as `loaded`.
void AdView::Show(double y) {
    Call("AdView.Show", {{"y", y}, {"disposed", disposed}});
    if (SimAdNetworks* hub = Hub(); hub && loaded && !disposed)
        hub->Placeholders().ShowBanner(Network(), id, static_cast<float>(y));
}

void AdView::Dispose() {
    Call("AdView.Dispose");
    disposed = true;
    loaded = false;
    // The banner is hidden by network name alone, not by placement id.
    if (SimAdNetworks* hub = Hub())
        hub->Placeholders().HideBanner(Network());
}

InterstitialAd::InterstitialAd(std::weak_ptr<SimAdNetworks> networks, std::string placementId)
    : SimSdkObject(std::move(networks), "fb"), id(std::move(placementId)) {
    Call("InterstitialAd", {{"id", id}});
}

void InterstitialAd::Register(engine::GameObject* parent) {
    Call("InterstitialAd.Register", {{"parent", ParentName(parent)}});
}

void InterstitialAd::LoadAd() {
    SimAdNetworks* hub = Hub();
    if (!hub)
        return;
    Call("InterstitialAd.LoadAd");
    hub->Load(Network(), "interstitial", id, Token(), "InterstitialAdDidLoad",
              [this] {
                  loaded = true;
                  Emit(InterstitialAdDidLoad);
              },
              "InterstitialAdDidFailWithError",
              [this](const std::string& error) {
                  // Unlike the banner, a failed load here also cancels an earlier success, so
                  // IsValid turns false.
                  loaded = false;
                  Emit(InterstitialAdDidFailWithError, error);
              });
}

void InterstitialAd::Show() {
    Call("InterstitialAd.Show");
    SimAdNetworks* hub = Hub();
    if (!hub || !loaded)
        return;
    // Cleared before the placeholder opens: a second Show returns early until another LoadAd
    // succeeds.
    loaded = false;
    hub->Placeholders().ShowInterstitial(Network(), id, Guard([this] {
                                             Post("InterstitialAdDidClick", {}, [this] {
                                                 Emit(InterstitialAdDidClick);
                                             });
                                         }),
                                         Guard([this] {
                                             Post("InterstitialAdDidClose", {}, [this] {
                                                 Emit(InterstitialAdDidClose);
                                             });
                                         }));
}

void AddTestDevice(SimAdNetworks& networks, const std::string& deviceId) {
    networks.RecordCall("fb", "AdSettings.AddTestDevice", {{"device", deviceId}});
}

} // namespace hex::device::fb
