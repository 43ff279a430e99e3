#pragma once

#include "ads/AdScreens.h"

namespace hex::ui {

// The game's screens and reminders as the ad controller reaches them: the quit window, the
// promotion's dialogs, the more-games list of the controller and the reminder schedule.
class GameAdScreens : public ads::AdScreens {
public:
    // Gives the ad controller these screens and the adapter factory the promotion's "own".
    static void Register();

    void ScheduleReminders() override;
    UIDialog* QuitWindow() override;
    UIDialog* MoreGamesList() override;
    bool ShowQuitPromotion() override;
    void ShowPromotion(const promo::SelfAdIconData& iconData) override;
    bool PromotionReady() const override;
    bool RewardBoardReady() const override;
};

} // namespace hex::ui
