/*
 * Builds the object trees of the home screen, the login screen and the quit window in code, with
 * positions, sprites and captions as literals. Each builder creates the objects, attaches the
 * dialog component, registers any entry animations and returns the component. The home screen's
 * behaviour lives in UIHome, which reaches its parts only through the handles filled in here.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/DiamondCounter.h"
#include "ui/ShellLayouts.h"
#include "ui/UIHome.h"
#include "ui/UILogin.h"
#include "ui/UIQuitWindow.h"
#include "ui/dialog/LayoutKit.h"

#include <string>

namespace hex::ui {

using engine::GameObject;
using engine::Vector2;
using namespace layout;

namespace {

// A round button with its caption below it.
engine::Button& RoundButton(engine::Engine& e, engine::Transform& parent, const char* name,
                            const char* sprite, const char* caption, Vector2 at) {
    // The caption is 40 high and centred 78 below the button's middle, so it starts 58 below it,
    // just clear of the button's lower edge at 56.
    engine::Button& button = SpriteButton(e, parent, name, sprite, at, {112, 112});
    const std::string label = std::string(name) + "Caption";
    // The caption belongs to the button: a button left out takes its caption along.
    Label(e, button.GetTransform(), label.c_str(), caption, {0, -78}, {200, 40}, 24, true,
          kPaleBlue);
    return button;
}

} // namespace

UIHome& BuildUIHome(engine::Engine& e, engine::Transform& canvas) {
    GameObject& screen = ScreenObject(e, canvas, "UIHome");
    engine::Transform& root = screen.GetTransform();
    auto& home = screen.AddComponent<UIHome>();
    AddEntry(home, FadeIn(screen));

    DiamondCount(e, root, {190, 580});
    GameObject& logo = Picture(e, root, "Logo", "g_hex_logo", {0, 360}, {280, 280});
    AddEntry(home, PopIn(logo, 0.4f, 0, 0.45f));
    Label(e, root, "Title", "Hex Mosaic", {0, 160}, {680, 110}, 76);
    Label(e, root, "Tagline", "Drag the pieces. Fill every cell.", {0, 92}, {680, 50}, 30, false,
          kPaleBlue);

    // The three plates are 145 apart and 124 high, which leaves 21 between neighbours. A taller
    // plate needs a wider step in the y values below.
    const Vector2 plate{380, 124};
    engine::Button& play =
        PlateButton(e, root, "mPlay", "g_btn_green", "Play", {0, -60}, plate, 48);
    engine::Button& daily =
        PlateButton(e, root, "mDaily", "g_btn_orange", "Daily", {0, -205}, plate, 48);
    engine::Button& rotate =
        PlateButton(e, root, "mRotate", "g_btn_blue", "Rotate", {0, -350}, plate, 48);
    // As a child of the Rotate button, the lock moves and scales with it.
    GameObject& lock = Picture(e, rotate.GetTransform(), "mLockIcon", "g_lock", {142, 8}, {50, 60});
    // This tween is not registered as an entry, so it does not belong to the screen's opening.
    // UIHome::UnlockRotateFamily plays it through mLockAnim: in 0.6 seconds the lock swells a
    // little, as InBack does, then shrinks to zero width and height.
    auto& unlock = lock.AddComponent<engine::TweenAnimation>();
    unlock.kind = engine::TweenAnimation::Kind::Scale;
    unlock.endValue = {0, 0, 1};
    unlock.duration = 0.6f;
    unlock.ease = engine::Ease::InBack;
    home.mLockAnim.push_back(&unlock);
    // The buttons pop in over 0.3, 0.35 and 0.4 seconds, so Play settles first and Rotate last.
    float duration = 0.3f;
    for (engine::Button* button : {&play, &daily, &rotate}) {
        AddEntry(home, PopIn(button->GetGameObject(), 0.7f, 0, duration));
        duration += 0.05f;
    }

    engine::Button& option =
        RoundButton(e, root, "mOption", "g_btn_options", "Options", {-220, -525});
    engine::Button& video = RoundButton(e, root, "mFreeHint", "g_video", "Free hint", {0, -525});
    engine::Button& share = RoundButton(e, root, "mDailyHint", "g_share", "Share", {220, -525});
    // The badge sits on the share button and takes its "+2" label along when
    // UIHome::UpdateFreeHints switches it. The text is fixed and does not follow the size of a
    // gift.
    GameObject& badge =
        Picture(e, share.GetTransform(), "mDailyFreeHints", "g_badge_number", {40, 40}, {48, 48});
    Label(e, badge.GetTransform(), "Gift", "+2", {0, 1}, {48, 40}, 20);

    // UIHome::CreatItem attaches its listeners through these handles, so they have to be set
    // before it runs. A handle left empty gives a button that does nothing when pressed.
    home.mDailyFreeHints = &badge;
    home.mLockIcon = &lock;
    home.mFreeHint = &video;
    home.mDailyHint = &share;
    home.mPlay = &play;
    home.mDaily = &daily;
    home.mRotate = &rotate;
    home.mOption = &option;
    return home;
}

UILogin& BuildUILogin(engine::Engine& e, engine::Transform& canvas) {
    GameObject& screen = ScreenObject(e, canvas, "UILogin");
    Picture(e, screen.GetTransform(), "Logo", "g_hex_logo", {0, 120}, {280, 280});
    return screen.AddComponent<UILogin>();
}

UIQuitWindow& BuildUIQuitWindow(engine::Engine& e, engine::Transform& canvas) {
    GameObject& panel = PopupObject(e, canvas, "UIQuitWindow", {560, 440});
    // PopupObject returns the inner panel. The dialog component goes on the panel's parent, so it
    // governs the whole pop-up, while the labels and buttons below go into the panel.
    GameObject& popup = panel.GetTransform().Parent()->GetGameObject();
    auto& window = popup.AddComponent<UIQuitWindow>();
    PopupEntries(window, panel);
    engine::Transform& p = panel.GetTransform();
    Label(e, p, "Title", "Leave Hex Mosaic?", {0, 130}, {480, 60}, 40);
    Label(e, p, "Desc", "Your progress is saved.\nCome back for new daily levels!", {0, 30},
          {480, 100}, 28, false, kPaleBlue);
    // The centres are 236 apart and each button is 220 wide, which leaves a gap of 16.
    engine::Button& exit =
        PlateButton(e, p, "Exit", "g_btn_orange", "Exit", {-118, -120}, {220, 100}, 38);
    engine::Button& stay =
        PlateButton(e, p, "Stay", "g_btn_green", "Stay", {118, -120}, {220, 100}, 38);
    engine::Handle<UIQuitWindow> self(&window);
    exit.onClick.AddListener([self] {
        if (UIQuitWindow* quit = self.Get())
            quit->Exit();
    });
    // Stay gets no listener here; it is handed to the dialog as one of its close buttons.
    window.mCloseBtn.push_back(&stay);
    CloseButton(e, window, panel);
    return window;
}

} // namespace hex::ui
