/*
 * Presents the promotion catalogue to the ad system as one more network. Init keeps the canvas,
 * looks for a dialog under it and starts the catalogue; a show then takes a unit from the
 * catalogue, hands it to the dialog and reports opened and closed through SafeCallback. Init has
 * to run first: without a catalogue or a canvas there is no unit or dialog to show.
 */
#include "promo/SelfAdWrapper.h"

#include "ads/AdConfig.h"
#include "ads/AdapterFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdInterstitial.h"
#include "ui/dialog/UIDialog.h"

namespace hex::promo {

namespace Log = engine::Log;

void SelfAdWrapper::Register() {
    ads::AdapterFactory::Register("own", [] { return std::make_unique<SelfAdWrapper>(); });
}

// The shared pointer owns a small cell holding this address, not the adapter itself. When the
// adapter dies the cell goes too, and the weak pointers in dialog callbacks expire.
SelfAdWrapper::SelfAdWrapper() : self(std::make_shared<SelfAdWrapper*>(this)) {}

SelfAdWrapper::~SelfAdWrapper() = default;

void SelfAdWrapper::Init(engine::GameObject* go, const ads::AdConfig& conf,
                         EventCallback callback) {
    AdBase::Init(go, conf, std::move(callback));
    std::string confValue;
    for (const auto& [key, value] : conf.GetOwnOpts())
        if (key == "conf")
            confValue = value;
    canvasGo = go;
    FindInterstitial();
    selfAd = SelfAd::Instance();
    if (selfAd)
        selfAd->Init(confValue);
}

void SelfAdWrapper::ChangeParent(engine::GameObject* go) {
    AdBase::ChangeParent(go);
    canvasGo = go;
    FindInterstitial();
}

void SelfAdWrapper::FindInterstitial() {
    engine::GameObject* canvas = canvasGo.Get();
    // Overwrites the earlier handle even with null, so after a change of parent the dialog of the
    // old canvas is no longer used.
    uiInterstitial = canvas ? canvas->GetComponentInChildren<SelfAdInterstitial>(true) : nullptr;
}

void SelfAdWrapper::ShowBanner() {
    Log::Info("own: no banner to show");
}

void SelfAdWrapper::HideBanner() {
    Log::Info("own: no banner to hide");
}

bool SelfAdWrapper::IsInterstitalLoaded() {
    return selfAd && selfAd->IsShowAd();
}

void SelfAdWrapper::ShowInterstitial() {
    ShowInterstitial(selfAd ? selfAd->GetAvaiableAd("interstitial", true) : std::nullopt);
}

void SelfAdWrapper::ShowInterstitial(const std::optional<SelfAdUnit>& adUnit) {
    engine::GameObject* canvas = canvasGo.Get();
    // Built on first need and kept for later shows, even if there turns out to be no unit this
    // time.
    if (!uiInterstitial.Get() && canvas) {
        Log::Info("uiInterstitial == null create one!");
        uiInterstitial = ui::UIDialog::Create<SelfAdInterstitial>(canvas->GetTransform(),
                                                                  SelfAdInterstitial::kTemplate);
    }
    // Neither event is sent on this path, so a caller gets no closed report for it.
    if (!adUnit) {
        Log::Info("adUnit == null!!!!");
        return;
    }
    SelfAdInterstitial* dialog = uiInterstitial.Get();
    if (!dialog)
        return;
    dialog->SetAd(*adUnit);
    // Opened goes first: a picture that cannot be loaded closes the dialog at once.
    SafeCallback(ads::AdEvent::interstitial_opened);
    std::weak_ptr<SelfAdWrapper*> alive = self;
    dialog->ShowAdInterstitial([alive] {
        if (auto wrapper = alive.lock())
            (*wrapper)->SafeCallback(ads::AdEvent::interstitial_closed);
    });
}

} // namespace hex::promo
