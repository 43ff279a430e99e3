#pragma once

#include "platform/engine/Callback.h"

#include <string>

namespace hex::promo {

struct SelfAdIconData;

// What the promotion asks of the ad controller and the application controller, in one place:
// banners, the more-list flag, analytics events, leaving the app, the gift pop-up and the
// promotion switches.
class AdSdkBridge {
public:
    static void ShowBanner();
    static void HideBanner();
    static void SetUIMoreState(bool isshow);
    static void UmengOnEvent(const std::string& key, const std::string& value);
    static void SentToBack();
    // The gift pop-up with `giftnum` hints and `desc`; `onCollected` runs once they are added.
    static void ShowTipGetGift(int giftnum, const std::string& desc,
                               engine::Callback<> onCollected);

    // The catalogue can show promotion and own promotion is on.
    static bool IsShowSelfAd();
    // The catalogue and the install-reward board are inited and own promotion is on.
    static bool IsShowRewardBoard();
    // The promotion of the app a gift icon stands for.
    static void ShowSelfAd(const SelfAdIconData& iconData);
    // The more-games list, with the more-list flag set so no banner comes up over it.
    static void ShowMore();
};

} // namespace hex::promo
