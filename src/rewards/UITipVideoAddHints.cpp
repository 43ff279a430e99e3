/*
 * Offers a rewarded video for a hint and, once accepted, either starts it or says that there is
 * none. BeforeShow picks one of two panels by whether video networks exist, and WatchAds closes
 * the offer before the static OfferRewardedVideo decides which notice to show. That method needs
 * no instance, so it can run after the offer is gone.
 */
#include "rewards/UITipVideoAddHints.h"

#include "ads/AdSdk.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "rewards/UINotices.h"
#include "ui/UIControl.h"

namespace hex::rewards {

void UITipVideoAddHints::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mBtnWatch);
    map.Remap(mVideoOffer);
    map.Remap(mNoVideo);
}

void UITipVideoAddHints::CreatItem() {
    engine::Handle<UITipVideoAddHints> self(this);
    SetBtnOnClick(mBtnWatch.Get(), [self] {
        if (UITipVideoAddHints* tip = self.Get())
            tip->WatchAds();
    });
}

void UITipVideoAddHints::BeforeShow() {
    const bool videos = ads::AdSdk::HasVideoNetworks();
    // The two panels are set from the same value, so they are switched opposite ways at each
    // showing, whatever was left from the last one.
    if (engine::GameObject* offer = mVideoOffer.Get())
        offer->SetActive(videos);
    if (engine::GameObject* none = mNoVideo.Get())
        none->SetActive(!videos);
}

void UITipVideoAddHints::WatchAds() {
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    Close(true, false, [] {
        OfferRewardedVideo();
        engine::Log::Info(std::string("canWatchVideo = ") +
                          (ads::AdSdk::Instance()->canWatchVideo() ? "true" : "false"));
    });
}

std::optional<bool> UITipVideoAddHints::OfferRewardedVideo() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    if (ads::AdSdk::Instance()->canWatchVideo()) {
        // A missing notice or one already up ends the call before ShowRewardedVideo, so a repeated
        // request does not start a second video.
        UITipVideoOpen* open = control.uiTipVideoOpen.Get();
        if (!open || open->IsShow())
            return std::nullopt;
        control.ShowTipVideoOpen(true, nullptr, nullptr);
        ads::AdSdk::Instance()->ShowRewardedVideo();
        return true;
    }
    UITipVideoUnavailable* none = control.uiTipVideoUnavailable.Get();
    if (!none || none->IsShow())
        return std::nullopt;
    control.ShowTipVideoUnavailable(true, nullptr, nullptr);
    return false;
}

} // namespace hex::rewards
