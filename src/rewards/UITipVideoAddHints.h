#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "ui/UIPopup.h"

namespace hex::rewards {

// The offer to watch a rewarded video for a hint.
class UITipVideoAddHints : public engine::Cloneable<UITipVideoAddHints, ui::UIPopup> {
public:
    engine::Handle<engine::Button> mBtnWatch;

    void CreatItem() override;
    // Closes the offer, then starts the video or says that none can be shown.
    void WatchAds();
    void RemapReferences(const engine::CloneMap& map) override;

    // Unless its notice is already up: when a video can be watched, shows "video open" and
    // starts it, otherwise shows "no video". Gives whether a video could be watched.
    static bool OfferRewardedVideo();
};

} // namespace hex::rewards
