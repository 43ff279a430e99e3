/*
 * Builds the whole game scene in one pass: a canvas, a sleeping controller with its audio sources,
 * then the screens and pop-ups as children of the canvas. Each builder returns a reference whose
 * address goes into a field of the controller, which is how the controller reaches its dialogs
 * later. The controller is woken as the last act, so anything it needs at start has to be built
 * and assigned before that. The order of the builder calls also sets what is drawn above what.
 */
#include "app/ShellScene.h"

#include "app/SaveNotice.h"
#include "core/GameLayouts.h"
#include "core/UIGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/AudioSource.h"
#include "platform/engine/services/Resources.h"
#include "promo/PromoLayouts.h"
#include "promo/UIMore.h"
#include "rewards/RewardLayouts.h"
#include "rewards/TipLayouts.h"
#include "rewards/UIGiftIconLayout.h"
#include "rewards/UIDaily.h"
#include "rewards/UIGuides.h"
#include "rewards/UINotices.h"
#include "rewards/UITipDailyLogin.h"
#include "rewards/UITipGetGift.h"
#include "rewards/UITipRate.h"
#include "rewards/UITipTop.h"
#include "rewards/UITipUnlock.h"
#include "rewards/UITipVideoAddHints.h"
#include "ui/ShellLayouts.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"
#include "ui/UILevel.h"
#include "ui/UILogin.h"
#include "ui/UIMenu.h"
#include "ui/UIOption.h"
#include "ui/UIQuitWindow.h"

namespace hex::app {

namespace {

// Makes a child of `root` with an audio source. A null `clip` leaves the source without a sound,
// as for the effects source. Music both loops and plays when enabled; since the root is asleep
// while this runs, the sources are fully set up before they are enabled.
engine::AudioSource& Source(engine::Engine& e, engine::GameObject& root, const char* name,
                            const char* clip, bool music) {
    engine::GameObject& object = e.GetScene().CreateGameObject(name, &root.GetTransform());
    auto& source = object.AddComponent<engine::AudioSource>();
    if (clip)
        source.clip = engine::LoadAudioClip(e, (e.GetResources().AssetsFolder() / clip).string());
    source.loop = music;
    source.playOnEnable = music;
    return source;
}

} // namespace

ui::UIControl& BuildShellScene(engine::Engine& e, bool listMenus) {
    engine::Scene& scene = e.GetScene();
    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    // One canvas unit is a hundredth of a world unit, so 720 x 1280 covers 7.2 x 12.8 in the
    // world.
    canvasObject.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvasObject.Rect().SetSize({engine::Camera::kCanvasWidth, engine::Camera::kCanvasHeight});
    engine::Transform& canvas = canvasObject.GetTransform();

    // Asleep until every reference is in place: waking it starts the game.
    engine::GameObject& root = scene.CreateGameObject("UIControl", nullptr, false);
    root.SetActive(false);
    auto& control = root.AddComponent<ui::UIControl>();
    control.canvas = &canvasObject;
    control.mAudioSound = &Source(e, root, "AudioSound", nullptr, false);
    control.mAudioMusicNormal = &Source(e, root, "MusicNormal", "Music/menu.ogg", true);
    control.mAudioMusicPlay = &Source(e, root, "MusicPlay", "Music/game.ogg", true);

    // Drawing order: the screens first, the pop-ups above them.
    control.uiLogin = &ui::BuildUILogin(e, canvas);
    control.uihome = &ui::BuildUIHome(e, canvas);
    // Hung under the home screen and not the canvas, so it is shown, hidden and moved together
    // with that screen.
    rewards::BuildUIGiftIcon(e, control.uihome->GetTransform(), {270, 560}, false);
    // The normal and the rotate menu come from the same builder, told apart by the last argument.
    // `listMenus` must choose the same kind for both.
    control.uimenu =
        listMenus ? &ui::BuildListMenu(e, canvas, false) : &ui::BuildPagedMenu(e, canvas, false);
    control.uirotatemenu =
        listMenus ? &ui::BuildListMenu(e, canvas, true) : &ui::BuildPagedMenu(e, canvas, true);
    control.uilevel = &ui::BuildUILevel(e, canvas, false);
    // The cast is not checked at run time: it holds only as long as the builder, given true,
    // creates a UIRotateLevel.
    control.uirotatelevel = static_cast<ui::UIRotateLevel*>(&ui::BuildUILevel(e, canvas, true));
    control.uiDaily = &rewards::BuildUIDaily(e, canvas);
    control.uigame = &core::BuildUIGame(e, canvas);
    control.uioption = &ui::BuildUIOption(e, canvas);
    control.uitipquit = &rewards::BuildUITipQuit(e, canvas);
    control.uiTipLock = &rewards::BuildUITipLock(e, canvas);
    control.uiTipVideoUnavailable = &rewards::BuildUITipVideoUnavailable(e, canvas);
    control.uiTipVideoOpen = &rewards::BuildUITipVideoOpen(e, canvas);
    control.uiTipVideoAddHints = &rewards::BuildUITipVideoAddHints(e, canvas);
    control.uiTipGetBrainMode = &rewards::BuildUITipGetBrainMode(e, canvas);
    control.uiTipRotateGuide = &rewards::BuildUITipRotateGuide(e, canvas);
    control.uiTipDragGuide = &rewards::BuildUITipDragGuide(e, canvas);
    control.uiTipNoDaimond = &rewards::BuildUITipNoDaimond(e, canvas);
    control.uiTipRate = &rewards::BuildUITipRate(e, canvas);
    control.uiTipTop = &rewards::BuildUITipTop(e, canvas);
    control.uiTipGetGift = &rewards::BuildUITipGetGift(e, canvas);
    control.uiQuitWindow = &ui::BuildUIQuitWindow(e, canvas);
    promo::RegisterPromoTemplates(e);
    control.uiMore = &promo::BuildUIMore(e, canvas);
    promo::BuildSelfAdQuitDialog(e, canvas);
    rewards::RegisterUITipDailyLoginTemplate(e);
    // Added after the screens and pop-ups so that it lies above them on the canvas. It may add
    // nothing, and no reference to it is kept.
    AddSaveNotice(e, canvas);
    rewards::RegisterUITipScoreTemplates(e);
    rewards::RegisterUITipUnlockTemplate(e);

    // A new dialog has to be built and assigned above this line.
    root.SetActive(true);
    return control;
}

} // namespace hex::app
