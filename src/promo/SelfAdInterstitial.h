#pragma once

#include "promo/SelfAdDialog.h"

namespace hex::promo {

// The own promotion's interstitial: one promoted app's picture with a random "hot", "new" or
// "free" tag; pressing the picture opens the app's store page.
class SelfAdInterstitial : public engine::Cloneable<SelfAdInterstitial, SelfAdDialog> {
public:
    static constexpr const char* kTemplate = "UIAdsWindow";

    void ShowAdInterstitial(ui::Callback onClose);
    void OnAdClick();

    // The interstitial under `canvas` (made from its template the first time) showing `unit`.
    static void ShowOn(engine::GameObject& canvas, const SelfAdUnit& unit, ui::Callback onClose);

private:
    engine::Routine LoadPicture();
};

} // namespace hex::promo
