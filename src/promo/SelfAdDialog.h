#pragma once

#include "platform/engine/scene/Handle.h"
#include "promo/SelfAdData.h"
#include "ui/dialog/UIDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace hex::engine {
class Image;
}

namespace hex::promo {

// What both promotion dialogs share: the unit they show, its picture and tag, the close
// button, and the callback run every time the dialog has closed.
class SelfAdDialog : public ui::UIDialog {
public:
    engine::Handle<engine::Image> uiAdImage;
    engine::Handle<engine::Image> uiAdTag;
    engine::Handle<engine::Button> uiCloseBtn;
    std::vector<std::string> appTagName;
    ui::Callback closeCb;
    std::optional<SelfAdUnit> adUnit;

    void SetAd(SelfAdUnit unit);
    void AfterClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    SelfAdDialog() = default;
    SelfAdDialog(const SelfAdDialog&) = default;
    // Fills appTagName: "ad_tip_hot", "ad_tip_new", "ad_tip_free".
    void Awake() override;
};

} // namespace hex::promo
