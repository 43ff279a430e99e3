#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "ui/dialog/UIPopup.h"

#include <optional>

namespace hex::rewards {

// The offer to watch a rewarded video for a hint. Where the device has no video network it
// offers none and says how else hints are earned.
class UITipVideoAddHints : public engine::Cloneable<UITipVideoAddHints, ui::UIPopup> {
public:
    engine::Handle<engine::Button> mBtnWatch;
    // The video offer with its watch button, and what stands in its place without videos.
    engine::Handle<engine::GameObject> mVideoOffer;
    engine::Handle<engine::GameObject> mNoVideo;

    void CreatItem() override;
    void BeforeShow() override;
    // Closes the offer, then starts the video or says that none can be shown.
    void WatchAds();
    void RemapReferences(const engine::CloneMap& map) override;

    // When a video can be watched, shows "video open" and starts it, otherwise shows "no
    // video"; unless that notice is already up, which gives nothing. Gives whether a video
    // could be watched.
    static std::optional<bool> OfferRewardedVideo();
};

} // namespace hex::rewards
