/*
 * Builds the object trees of several reward pop-ups in code and stores the parts their dialogs
 * need in the dialogs' fields. Three builders go through Popup, which gives them a panel to fill;
 * the top banner makes its own root because it has no panel in the middle. The unlock pop-up is
 * registered as a template instead, and its builder fills a root passed to it. Positions are
 * offsets within the parent, so moving a node moves everything built under it.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "rewards/RewardLayouts.h"
#include "rewards/UITipGetGift.h"
#include "rewards/UITipRate.h"
#include "rewards/UITipTop.h"
#include "rewards/UITipUnlock.h"
#include "ui/dialog/LayoutKit.h"

namespace hex::rewards {

using engine::GameObject;
using engine::Vector2;
using namespace ui::layout;

namespace {

// Makes the pop-up and gives back two things: the dialog as the result and the panel, where the
// visible parts go, through the last parameter. The dialog component sits on the panel's parent,
// not on the panel, so it also covers what lies around the panel.
template <class T>
T& Popup(engine::Engine& e, engine::Transform& canvas, const char* name, Vector2 panelSize,
         GameObject*& panel) {
    panel = &PopupObject(e, canvas, name, panelSize);
    T& tip = panel->GetTransform().Parent()->GetGameObject().template AddComponent<T>();
    PopupEntries(tip, *panel);
    return tip;
}

} // namespace

UITipGetGift& BuildUITipGetGift(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip = Popup<UITipGetGift>(e, canvas, "UITipGetGift", {560, 620}, panel);
    engine::Transform& p = panel->GetTransform();
    Picture(e, p, "Gift", "g_gift", {0, 200}, {150, 150});
    // Groups the bulb and its number under one node, so the dialog can show or hide both through a
    // single handle.
    GameObject& bulb = Node(e, p, "mGiftBulb", {0, 45}, {300, 120});
    Picture(e, bulb.GetTransform(), "Bulb", "g_btn_hint", {-60, 0}, {110, 110});
    tip.mGiftBulb = &bulb;
    tip.mTipsNum =
        &Label(e, bulb.GetTransform(), "mTipsNum", "+1", {70, 0}, {150, 90}, 64, true, kGold);
    tip.mTipsDesc = &Label(e, p, "mTipsDesc", "", {0, -90}, {500, 120}, 30, true, kPaleBlue);
    tip.mBtnOK = &PlateButton(e, p, "mBtnOK", "g_btn_green", "OK", {0, -220}, {280, 104}, 40);
    return tip;
}

UITipRate& BuildUITipRate(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip = Popup<UITipRate>(e, canvas, "UITipRate", {620, 560}, panel);
    engine::Transform& p = panel->GetTransform();
    Label(e, p, "Title", "Enjoying Hex Mosaic?", {0, 190}, {520, 64}, 40);
    Label(e, p, "Text", "Tap a star to rate the game.", {0, 110}, {520, 60}, 30, false, kPaleBlue);
    // Centres five stars on the middle one: i = 0 gives x = -208, i = 2 gives 0 and i = 4 gives
    // 208. A step of 104 leaves 8 between stars 96 wide.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        GameObject& star = Picture(e, p, name.c_str(), "g_star_off",
                                   {static_cast<float>(i - 2) * 104, -5}, {96, 96});
        star.GetComponent<engine::Image>()->raycastTarget = true;
        auto& toggle = star.AddComponent<engine::Toggle>();
        // The lit star lies exactly over the dim one and is the toggle's graphic, so the dim star
        // stays visible when the toggle is off.
        GameObject& on = Picture(e, star.GetTransform(), "On", "g_star_on", {0, 0}, {96, 96});
        toggle.graphic = on.GetComponent<engine::Image>();
        // The order is the rating: index 0 is one star, so a rating is the index plus 1.
        tip.mStars.push_back(&toggle);
    }
    GameObject& reward = Node(e, p, "Reward", {0, -150}, {360, 80});
    Picture(e, reward.GetTransform(), "Bulb", "g_btn_hint", {-120, 0}, {70, 70});
    Label(e, reward.GetTransform(), "Text", "+2 free hints", {40, 0}, {250, 60}, 32, true, kGold);
    // The button's place follows the panel's size: 620 by 560 gives {276, 246}, so a button 80
    // wide reaches 6 past the panel's edges.
    const Vector2 size = panel->Rect().Size();
    tip.mBtnClose =
        &SpriteButton(e, p, "mBtnClose", "g_close", {size.x / 2 - 34, size.y / 2 - 34}, {80, 80});
    return tip;
}

UITipTop& BuildUITipTop(engine::Engine& e, engine::Transform& canvas) {
    // A banner at the top that leaves the screen below usable.
    GameObject& root = e.GetScene().CreateGameObject("UITipTop", &canvas);
    // Put to sleep before anything is added, so a half-built banner is not shown.
    root.SetActive(false);
    root.Rect().Fill();
    auto& tip = root.AddComponent<UITipTop>();
    GameObject& banner = Picture(e, root.GetTransform(), "Banner", "g_panel", {0, 565}, {680, 140});
    // The root spans the canvas but gets no picture; presses on the banner are caught by the
    // banner's own picture.
    banner.GetComponent<engine::Image>()->raycastTarget = true;
    engine::Transform& b = banner.GetTransform();
    Picture(e, b, "Icon", "g_hex_logo", {-275, 0}, {96, 96});
    tip.mDesc = &Label(e, b, "mDesc", "", {-25, 0}, {390, 110}, 30, true, kGold);
    tip.mBtnGoToPlay =
        &PlateButton(e, b, "mBtnGoToPlay", "g_btn_orange", "Go", {240, 0}, {150, 92}, 36);
    AddEntry(tip, SlideIn(banner, {0, 260}, 0, 0.4f));
    return tip;
}

UITipNoDaimond& BuildUITipNoDaimond(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip = Popup<UITipNoDaimond>(e, canvas, "UITipNoDaimond", {560, 520}, panel);
    engine::Transform& p = panel->GetTransform();
    Label(e, p, "Title", "Not Enough Diamonds", {0, 190}, {500, 64}, 40);
    Picture(e, p, "Picture", "g_diamond", {0, 75}, {110, 110});
    // The price is plain text here and in two labels of the unlock pop-up below, so a new price
    // means changing all three by hand.
    Label(e, p, "Text", "A rotate mode costs 60 diamonds.\nFinish rotate levels to earn them.",
          {0, -60}, {510, 110}, 28, false, kPaleBlue);
    // Listed with the dialog's close buttons, so it needs no field or handler of its own.
    tip.mCloseBtn.push_back(
        &PlateButton(e, p, "OK", "g_btn_green", "OK", {0, -180}, {280, 104}, 40));
    return tip;
}

void RegisterUITipUnlockTemplate(engine::Engine& engine) {
    // The lambda keeps a reference to the engine, not a copy, so the engine must outlive the
    // registered template.
    engine.GetTemplates().Register("Prefabs/UITipUnlock", [&engine](GameObject& root) {
        engine::Engine& e = engine;
        GameObject& panel = PopupParts(e, root, {580, 640});
        auto& tip = root.AddComponent<UITipUnlock>();
        PopupEntries(tip, panel);
        engine::Transform& p = panel.GetTransform();

        // The first of two pages of the panel's full size in the same place. This one starts
        // awake; the success page is put to sleep at the end.
        GameObject& main = Node(e, p, "mMain", {0, 0}, {580, 640});
        engine::Transform& m = main.GetTransform();
        tip.mMain = &main;
        Label(e, m, "Title", "Unlock Mode", {0, 230}, {500, 64}, 42);
        Picture(e, m, "Lock", "g_lock", {0, 105}, {100, 120});
        GameObject& cost = Node(e, m, "Cost", {0, -30}, {300, 90});
        Picture(e, cost.GetTransform(), "Diamond", "g_diamond", {-60, 0}, {80, 80});
        Label(e, cost.GetTransform(), "Amount", "60", {40, 0}, {120, 80}, 52, true, kGold);
        Label(e, m, "Text", "Spend 60 diamonds to open\nthis rotate mode now.", {0, -120},
              {500, 90}, 28, false, kPaleBlue);
        tip.mBtnUnlock =
            &PlateButton(e, m, "UnlockNow", "g_btn_orange", "Unlock", {0, -235}, {280, 104}, 40);
        // Hangs on the panel and not on mMain, so it stays when that page is hidden.
        CloseButton(e, tip, panel);

        // Placed where the lock is, at y = 105, and larger than it, so the burst plays over the
        // lock. It belongs to the panel, so hiding mMain does not cut it short.
        GameObject& effect = Picture(e, p, "mUnlock", "g_diamond", {0, 105}, {150, 150});
        auto& burst = effect.AddComponent<engine::TweenAnimation>();
        burst.kind = engine::TweenAnimation::Kind::Scale;
        burst.endValue = {1.8f, 1.8f, 1};
        burst.duration = 0.5f;
        // An even number of yoyo passes ends at the starting size: up to 1.8, back, up and back, 2
        // seconds in all.
        burst.loops = 4;
        burst.loopType = engine::LoopType::Yoyo;
        burst.autoPlay = true;
        // With autoPlay set and the object asleep, waking mUnlock is what starts the burst.
        effect.SetActive(false);
        tip.mUnlock = &effect;

        GameObject& success = Node(e, p, "mSuccess", {0, 0}, {580, 640});
        engine::Transform& s = success.GetTransform();
        tip.mSuccess = &success;
        GameObject& title =
            Label(e, s, "Title", "Unlocked!", {0, 230}, {500, 64}, 46, true, kGold).GetGameObject();
        GameObject& logo = Picture(e, s, "Logo", "g_hex_logo", {0, 70}, {200, 200});
        GameObject& text = Label(e, s, "Text", "A new rotate mode is open.\nHave fun!", {0, -100},
                                 {500, 90}, 30, false, kPaleBlue)
                               .GetGameObject();
        engine::Button& ok =
            PlateButton(e, s, "SuccessOK", "g_btn_green", "OK", {0, -235}, {280, 104}, 40);
        tip.mBtnSuccessOK = &ok;
        // These pops are not added as entries of the dialog, since they belong to the success page
        // and not to the opening of the pop-up. They share one timing, so the four parts appear
        // together.
        for (GameObject* part : {&title, &logo, &text, &ok.GetGameObject()}) {
            engine::TweenAnimation& pop = PopIn(*part, 0.2f, 0, 0.35f);
            pop.autoPlay = true;
            tip.mSuccessAnim.push_back(&pop);
        }
        success.SetActive(false);
    });
}

} // namespace hex::rewards
