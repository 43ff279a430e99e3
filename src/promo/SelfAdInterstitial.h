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

private:
    engine::Routine LoadPicture();
};

} // namespace hex::promo
