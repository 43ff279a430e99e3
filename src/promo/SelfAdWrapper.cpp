#include "ads/SelfAdWrapper.h"

#include "ads/AdConfig.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdInterstitial.h"
#include "ui/UIDialog.h"

namespace hex::ads {

namespace Log = engine::Log;

SelfAdWrapper::SelfAdWrapper() : self(std::make_shared<SelfAdWrapper*>(this)) {}

SelfAdWrapper::~SelfAdWrapper() = default;

void SelfAdWrapper::Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) {
    AdBase::Init(go, conf, std::move(callback));
    std::string confValue;
    for (const auto& [key, value] : conf.GetOwnOpts())
        if (key == "conf")
            confValue = value;
    canvasGo = go;
    FindInterstitial();
    selfAd = promo::SelfAd::Instance();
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
    uiInterstitial = canvas ? canvas->GetComponentInChildren<promo::SelfAdInterstitial>(true)
                            : nullptr;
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

void SelfAdWrapper::ShowInterstitial(const std::optional<promo::SelfAdUnit>& adUnit) {
    engine::GameObject* canvas = canvasGo.Get();
    if (!uiInterstitial.Get() && canvas) {
        Log::Info("uiInterstitial == null create one!");
        uiInterstitial = ui::UIDialog::Create<promo::SelfAdInterstitial>(
            canvas->GetTransform(), promo::SelfAdInterstitial::kTemplate);
    }
    if (!adUnit) {
        Log::Info("adUnit == null!!!!");
        return;
    }
    promo::SelfAdInterstitial* dialog = uiInterstitial.Get();
    if (!dialog)
        return;
    dialog->SetAd(*adUnit);
    // Opened goes first: a picture that cannot be loaded closes the dialog at once.
    SafeCallback(AdEvent::interstitial_opened);
    std::weak_ptr<SelfAdWrapper*> alive = self;
    dialog->ShowAdInterstitial([alive] {
        if (auto wrapper = alive.lock())
            (*wrapper)->SafeCallback(AdEvent::interstitial_closed);
    });
}

} // namespace hex::ads
