/*
 * Turns a tap on the watch button into a rewarded video or a notice that none can be shown. The
 * offer closes first, and the choice is made in its close callback. OfferRewardedVideo is static
 * and needs only UIControl and the ad SDK, so it works without this dialog.
 */
#include "rewards/UITipVideoAddHints.h"

#include "ads/AdSdk.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "rewards/UINotices.h"
#include "ui/UIControl.h"

namespace hex::rewards {

void UITipVideoAddHints::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mBtnWatch);
}

void UITipVideoAddHints::CreatItem() {
    engine::Handle<UITipVideoAddHints> self(this);
    SetBtnOnClick(mBtnWatch.Get(), [self] {
        if (UITipVideoAddHints* tip = self.Get())
            tip->WatchAds();
    });
}

void UITipVideoAddHints::WatchAds() {
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    Close(true, false, [] {
        OfferRewardedVideo();
        engine::Log::Info(std::string("canWatchVideo = ") +
                          (ads::AdSdk::canWatchVideo() ? "true" : "false"));
    });
}

std::optional<bool> UITipVideoAddHints::OfferRewardedVideo() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    if (ads::AdSdk::canWatchVideo()) {
        UITipVideoOpen* open = control.uiTipVideoOpen.Get();
        // A missing or already visible notice ends the call before any video starts, so a repeated
        // request cannot launch a second one while the notice is up.
        if (!open || open->IsShow())
            return std::nullopt;
        control.ShowTipVideoOpen(true, nullptr, nullptr);
        ads::AdSdk::ShowRewardedVideo();
        return true;
    }
    UITipVideoUnavailable* none = control.uiTipVideoUnavailable.Get();
    if (!none || none->IsShow())
        return std::nullopt;
    control.ShowTipVideoUnavailable(true, nullptr, nullptr);
    return false;
}

} // namespace hex::rewards
