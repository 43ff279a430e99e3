#pragma once

#include "platform/engine/scene/Handle.h"
#include "promo/SelfAdData.h"
#include "ui/UIDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace hex::engine {
class Image;
}

namespace hex::promo {

// The own promotion's interstitial: one promoted app's picture with a random "hot", "new" or
// "free" tag; pressing the picture opens the app's store page.
class SelfAdInterstitial : public engine::Cloneable<SelfAdInterstitial, ui::UIDialog> {
public:
    static constexpr const char* kTemplate = "UIAdsWindow";

    engine::Handle<engine::Image> uiAdImage;
    engine::Handle<engine::Image> uiAdTag;
    engine::Handle<engine::Button> uiCloseBtn;
    std::vector<std::string> appTagName;
    ui::Callback closeCb;
    std::optional<SelfAdUnit> adUnit;

    void Init();
    void SetAd(SelfAdUnit unit);
    void ShowAdInterstitial(ui::Callback onClose);
    void OnAdClick();
    void AfterClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The interstitial under `canvas` (made from its template the first time) showing `unit`.
    static void ShowOn(engine::GameObject& canvas, const SelfAdUnit& unit, ui::Callback onClose);

protected:
    void Awake() override;

private:
    engine::Routine LoadPicture();
};

} // namespace hex::promo
