/*
 * Lets the ad controller open the game's dialogs and promotions without knowing them itself.
 * Register installs an instance in the controller, which owns it from then on. The other methods
 * look up the catalogue, canvas or dialog afresh at each call and answer with null, false or no
 * action when one is missing, so the class keeps no state.
 */
#include "ui/GameAdScreens.h"

#include "ads/AdSdk.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "promo/AdRewardBoard.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdQuitDialog.h"
#include "promo/SelfAdWrapper.h"
#include "promo/UIMore.h"
#include "rewards/AlarmReceiver.h"
#include "ui/UIControl.h"
#include "ui/UIQuitWindow.h"

#include <memory>
#include <optional>
#include <vector>

namespace hex::ui {

namespace Log = engine::Log;

void GameAdScreens::Register() {
    ads::AdSdk::Instance()->screens = std::make_unique<GameAdScreens>();
    promo::SelfAdWrapper::Register();
}

void GameAdScreens::ScheduleReminders() {
    rewards::AlarmReceiver::Instance()->SetNotifications();
}

UIDialog* GameAdScreens::QuitWindow() {
    engine::GameObject* canvas = ads::AdSdk::Instance()->canvasGo.Get();
    return canvas ? canvas->GetComponentInChildren<UIQuitWindow>(true) : nullptr;
}

UIDialog* GameAdScreens::MoreGamesList() {
    UIControl* control = UIControl::gUIControl;
    return control ? control->uiMore.Get() : nullptr;
}

bool GameAdScreens::ShowQuitPromotion() {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    ads::AdSdk* sdk = ads::AdSdk::Instance();
    engine::GameObject* canvas = sdk->canvasGo.Get();
    // The checks up to the dialog search come before any change, so a false result leaves the
    // banner and the stored dialog as they were.
    if (!sdk->showSelfAd || !catalogue || !canvas)
        return false;
    std::optional<promo::SelfAdUnit> unit = catalogue->GetAvaiableAd("quit", true);
    if (!unit)
        return false;
    std::vector<promo::SelfAdQuitDialog*> found;
    canvas->GetScene().FindObjectsOfType(found, true);
    if (found.empty())
        return false;
    promo::SelfAdQuitDialog* dialog = found.front();
    // Kept, so that no banner is shown over the dialog while it is open.
    sdk->uiQuitDialog = dialog;
    // The ad is set and the banner hidden before the dialog opens; the callback brings the banner
    // back on a later frame, if the controller still exists.
    dialog->SetAd(*unit);
    sdk->HideBanner();
    dialog->ShowQuitDialog([] {
        if (ads::AdSdk* controller = ads::AdSdk::Instance())
            controller->ShowBannerNextFrame();
    });
    return true;
}

void GameAdScreens::ShowPromotion(const promo::SelfAdIconData& iconData) {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    std::optional<promo::SelfAdUnit> unit =
        catalogue ? catalogue->GetAvaiableAd(iconData, true) : std::nullopt;
    // Without a catalogue or a fitting ad nothing is shown, and the adapters are not searched.
    if (!unit)
        return;
    for (auto& ad : ads::AdSdk::Instance()->adList) {
        Log::Info("ShowSelfAd: " + ad->ToString());
        // The cast is unchecked: it relies on the adapter named "own" being a SelfAdWrapper.
        // Another adapter returning that name would break it. The search stops at the first match.
        if (ad->ToString() == "own") {
            static_cast<promo::SelfAdWrapper&>(*ad).ShowInterstitial(unit);
            return;
        }
    }
}

bool GameAdScreens::PromotionReady() const {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    return catalogue && catalogue->IsShowAd();
}

bool GameAdScreens::RewardBoardReady() const {
    promo::SelfAd* catalogue = promo::SelfAd::Instance();
    promo::AdRewardBoard* board = promo::AdRewardBoard::Instance();
    // Both objects must exist and have finished their setup; the order of the tests guards each
    // pointer before it is read.
    return catalogue && catalogue->inited && board && board->inited;
}

} // namespace hex::ui
