/*
 * Keeps the unit a promotion dialog shows and runs closeCb ahead of the base class's own work
 * after closing.
 */
#include "promo/SelfAdDialog.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Image.h"

namespace hex::promo {

void SelfAdDialog::Awake() {
    UIDialog::Awake();
    appTagName = {"ad_tip_hot", "ad_tip_new", "ad_tip_free"};
}

void SelfAdDialog::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    // Without this a clone's handles would still refer to the template's picture, tag and button.
    map.Remap(uiAdImage);
    map.Remap(uiAdTag);
    map.Remap(uiCloseBtn);
}

void SelfAdDialog::SetAd(SelfAdUnit unit) {
    engine::Log::Info("SetAd adUnit = " + unit.assetName);
    adUnit = std::move(unit);
}

void SelfAdDialog::AfterClose() {
    engine::Invoke(closeCb);
    UIDialog::AfterClose();
}

} // namespace hex::promo
