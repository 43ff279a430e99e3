/*
 * Builds the object trees for the two result dialogs and stores their parts in the UITipScore
 * handles. Both templates go through BuildResult and differ in title, component type and the
 * diamond gift, which the rotate one alone has. The layout fixes positions and starting looks;
 * UITipScore later sets the texts, the bar width and what is visible. Names and nesting matter
 * where the dialog drives a part through its parent, as with the bar and the button groups.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "rewards/RewardLayouts.h"
#include "rewards/UITipScore.h"
#include "ui/dialog/LayoutKit.h"

namespace hex::rewards {

using engine::GameObject;
using engine::Vector2;
using namespace ui::layout;

namespace {

constexpr float kBarHeight = 34;

// A rectangle that grows to the right from the left end of the bar.
GameObject& LeftAnchored(engine::Engine& e, engine::Transform& parent, const char* name,
                         Vector2 at) {
    GameObject& o = Node(e, parent, name, at, {0, kBarHeight});
    // With the pivot on the left edge, a new width extends the rectangle to the right and its left
    // end stays put.
    o.Rect().pivot = {0, 0.5f};
    return o;
}

void BuildResult(engine::Engine& e, GameObject& root, UITipScore& tip, const char* title,
                 bool rotate) {
    GameObject& panel = PopupParts(e, root, {620, 880});
    PopupEntries(tip, panel);
    engine::Transform& p = panel.GetTransform();
    Picture(e, p, "Ribbon", "g_title_ribbon", {0, 420}, {600, 130});
    Label(e, p, "Title", title, {0, 428}, {480, 80}, 44);

    // The star of this win over its empty outline, which shows for a replayed rotate level.
    Picture(e, p, "StarSlot", "g_star_off", {0, 210}, {230, 230});
    GameObject& star = Picture(e, p, "mStar", "g_star_on", {0, 210}, {230, 230});
    auto& pop = PopIn(star, 0.1f, 0.25f, 0.5f);
    AddEntry(tip, pop);
    tip.mStar = &star;
    if (rotate) {
        GameObject& gift = Node(e, p, "mDiamondGift", {190, 150}, {170, 80});
        Picture(e, gift.GetTransform(), "Diamond", "g_diamond", {-40, 0}, {66, 66});
        tip.mDiamondGiftNum = &Label(e, gift.GetTransform(), "mDiamondGiftNum", "+1", {35, 0},
                                     {90, 70}, 40, true, kGold);
        // Stays hidden until ShowWin finds that the win paid diamonds.
        gift.SetActive(false);
        tip.mDiamondGift = &gift;
    }

    GameObject& counter = Node(e, p, "Counter", {0, 30}, {400, 70});
    Picture(e, counter.GetTransform(), "Star", "g_star_on", {-90, 0}, {60, 60});
    tip.mPresentStarProgress = &Label(e, counter.GetTransform(), "mPresentStarProgress", "0/60",
                                      {30, 0}, {180, 70}, 46, true, kGold);

    Picture(e, p, "BarTrack", "g_bar_track", {0, -50}, {404, 48});
    GameObject& mask =
        LeftAnchored(e, p, "mStarProgressBarMask", {-UITipScore::kBarWidth / 2, -50});
    mask.AddComponent<engine::RectMask>();
    GameObject& bar =
        Picture(e, mask.GetTransform(), "mStarProgressBar", "g_bar_fill", {0, 0}, {0, kBarHeight});
    // Pins the fill to the mask's left edge. Anchored to the centre, it would drift sideways as
    // SetBar widens the mask.
    bar.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    bar.Rect().pivot = {0, 0.5f};
    tip.mStarProgressBarMask = &mask;
    tip.mStarProgressBar = &bar;
    // Sits just past the track: centred at 245 and 70 wide, it starts at 210, while the track ends
    // at 202. BeforeShow hides it until a complete mode has been counted.
    tip.mChecked = &Picture(e, p, "mChecked", "g_level_done", {245, -50}, {70, 64});

    // Every action waits for the count, so none can cut it short.
    GameObject& actions = Node(e, p, "Actions", {0, -220}, {600, 130});
    engine::Transform& a = actions.GetTransform();
    tip.mBtnRetry = &SpriteButton(e, a, "mBtnRetry", "g_btn_restart", {-205, 0}, {116, 116});
    tip.mBtnNext = &PlateButton(e, a, "mBtnNext", "g_btn_green", "Next", {0, 0}, {270, 110}, 44);
    // Relies on PlateButton naming its text child "Caption". BeforeShow rewrites this text to
    // "Next" or "Menu".
    tip.mNextLevelBtn =
        tip.mBtnNext->GetTransform().Find("Caption")->GetGameObject().GetComponent<engine::Text>();
    tip.mBtnWatch = &SpriteButton(e, a, "mBtnWatch", "g_video", {205, 0}, {116, 116});

    GameObject& extras = Node(e, p, "Extras", {0, -355}, {600, 110});
    engine::Transform& x = extras.GetTransform();
    tip.mBtnShare = &SpriteButton(e, x, "mBtnShare", "g_share", {0, 0}, {100, 100});
    Label(e, tip.mBtnShare->GetTransform(), "Reward", "+2", {42, 36}, {60, 40}, 26, true, kGold);
    tip.mBtnTrophy = &SpriteButton(e, x, "mBtnTrophy", "g_gift", {140, 0}, {100, 100});
    // BeforeShow hides these groups and ShowButtons brings them back, so a button placed outside
    // both would be usable during the count.
    tip.mBtnAnim = {&actions, &extras};
}

} // namespace

void RegisterUITipScoreTemplates(engine::Engine& engine) {
    engine::Templates& templates = engine.GetTemplates();
    templates.Register("Prefabs/UITipScore", [&engine](GameObject& root) {
        // The component is added while the arguments are evaluated, so it exists before
        // BuildResult fills its handles. The lambda keeps a reference to the engine, which must
        // therefore outlive the template.
        BuildResult(engine, root, root.AddComponent<UITipScore>(), "Level Complete!", false);
    });
    templates.Register("Prefabs/UITipScore_Brain", [&engine](GameObject& root) {
        // The derived component is passed as a UITipScore, so the shared builder fills the same
        // handles for it.
        BuildResult(engine, root, root.AddComponent<UITipScore_Brain>(), "Brain Complete!", true);
    });
}

} // namespace hex::rewards
