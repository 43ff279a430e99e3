#pragma once

namespace hex::promo {
struct SelfAdIconData;
}
namespace hex::ui {
class UIDialog;
}

namespace hex::ads {

// What the ad controller opens on screen or schedules. Screens and reminders live above the
// mediation, so the game registers its answers at start (AdSdk::screens); without them the
// controller opens nothing and the promotion is never ready.
class AdScreens {
public:
    virtual ~AdScreens() = default;

    // The reminders of the notification switches, once the online configuration is there.
    virtual void ScheduleReminders() = 0;
    // The plain quit window, inactive ones included; null when the scene has none.
    virtual ui::UIDialog* QuitWindow() = 0;
    // The more-games list; null when there is none.
    virtual ui::UIDialog* MoreGamesList() = 0;
    // While own promotion is on, opens its quit dialog with a "quit" picture (the banner
    // hidden meanwhile); false when there is none to show.
    virtual bool ShowQuitPromotion() = 0;
    // The promotion of the gift icon's app in the own adapter's interstitial.
    virtual void ShowPromotion(const promo::SelfAdIconData& iconData) = 0;
    // The catalogue has promotions with loaded pictures.
    virtual bool PromotionReady() const = 0;
    // The catalogue and the install-reward board are both read.
    virtual bool RewardBoardReady() const = 0;
};

} // namespace hex::ads
