#pragma once

#include "ads/AdBase.h"
#include "platform/engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <string>

namespace hex::promo {

class SelfAd;
class SelfAdInterstitial;
struct SelfAdUnit;

// The game's own cross-promotion as an ad network "own": no banner; its interstitial is a
// promoted app's picture from the catalogue, available whenever the catalogue can show one.
class SelfAdWrapper : public ads::AdBase {
public:
    engine::Handle<engine::GameObject> canvasGo;
    engine::Handle<SelfAdInterstitial> uiInterstitial;
    SelfAd* selfAd = nullptr;

    // Makes the adapter factory create this adapter for the provider "own".
    static void Register();

    SelfAdWrapper();
    ~SelfAdWrapper() override;

    std::string ToString() const override { return "own"; }
    // Starts the catalogue's fetch from the last "conf" of "own_opts" (the server's file of
    // this game when there is none).
    void Init(engine::GameObject* go, const ads::AdConfig& conf, EventCallback callback) override;
    void ChangeParent(engine::GameObject* go) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerLoaded() override { return false; }
    bool IsInterstitalLoaded() override;
    void ShowInterstitial() override;
    void ShowInterstitial(const std::optional<SelfAdUnit>& adUnit);

private:
    void FindInterstitial();

    // The dialog's close callback may outlive the adapter; it reports only while this lives.
    std::shared_ptr<SelfAdWrapper*> self;
};

} // namespace hex::promo
