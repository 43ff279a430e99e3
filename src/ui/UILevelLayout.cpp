/*
 * Builds the level selection screen for either family and registers the templates its level
 * buttons are made from. BuildUILevel registers the templates first, then creates the screen, adds
 * UILevel or UIRotateLevel to it and fills that component's handles with the title, the count, the
 * pages, the pager and the dots. The pages are left empty: a grid on each arranges the buttons put
 * there later. Page count, page width and dot step come from UILevel's constants, so the layout
 * and the screen's logic share them.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ShellLayouts.h"
#include "ui/UILevel.h"
#include "ui/UIScrollControl.h"
#include "ui/dialog/LayoutKit.h"

#include <string>

namespace hex::ui {

using engine::GameObject;
using engine::Vector2;
using namespace layout;

namespace {

// The width has to equal UILevel::kPageWidth: the view is this wide, while the page centres are
// spaced by that constant.
constexpr Vector2 kPageSize{720, 860};
// Twenty cells in four columns make five rows: 4 * 132 + 3 * 28 = 612 of the page's 720 across,
// and 5 * 120 + 4 * 36 = 744 of its 860 down.
constexpr Vector2 kCell{132, 120};
constexpr Vector2 kSpacing{28, 36};

// One level's hexagon: open, finished (gold, a star) or locked (slate, a padlock), its
// number, and the gift of every tenth level.
void BuildLevelItem(engine::Engine& e, GameObject& root, bool rotate) {
    root.Rect().SetSize(kCell);
    engine::Transform& r = root.GetTransform();
    auto& plate = root.AddComponent<engine::Image>();
    plate.sprite = e.GetSprites().Get("UI", "g_level_open");
    root.AddComponent<engine::Button>();
    // Either branch yields a UILevelItem, so the wiring below serves both families; the rotate
    // type differs only in IsRotateFamily.
    UILevelItem& item =
        rotate ? root.AddComponent<UIRotateLevelItem>() : root.AddComponent<UILevelItem>();
    GameObject& complete = Picture(e, r, "mLevelComplete", "g_level_done", {0, 0}, kCell);
    // A child of mLevelComplete, so the star shows and hides with it; the padlock hangs under
    // mLevelLock in the same way.
    Picture(e, complete.GetTransform(), "Star", "g_star_on", {0, -36}, {36, 35});
    GameObject& lock = Picture(e, r, "mLevelLock", "g_level_lock", {0, 0}, kCell);
    item.mLevelLockIcon =
        &Picture(e, lock.GetTransform(), "mLevelLockIcon", "g_lock", {0, -34}, {26, 31});
    item.mTextLevelNum = &Label(e, r, "mTextLevelNum", "", {0, 6}, {110, 56}, 40);
    item.mLevelGiftIcon = &Picture(e, r, "mLevelGiftIcon", "g_gift", {0, 0}, {78, 78});
    item.mLevelComplete = &complete;
    item.mLevelLock = &lock;
}

void RegisterItemTemplates(engine::Engine& e) {
    engine::Templates& templates = e.GetTemplates();
    // Both names are registered together, so finding the first means the second is there too and a
    // later screen can skip this.
    if (templates.Has("Prefabs/UILevelItem"))
        return;
    // The builder keeps a reference to the engine, which therefore has to outlive the template.
    templates.Register("Prefabs/UILevelItem",
                       [&e](GameObject& root) { BuildLevelItem(e, root, false); });
    templates.Register("Prefabs/UIBrainLevelItem",
                       [&e](GameObject& root) { BuildLevelItem(e, root, true); });
}

// Dots are centred on the middle one: index 0 to 4 gives x = -120, -60, 0, 60, 120, two dot steps
// apart. The centring on index 2 holds for five pages; another kPages needs another offset.
engine::Toggle& PageDot(engine::Engine& e, engine::Transform& parent, int index) {
    const std::string name = "Dot" + std::to_string(index + 1);
    GameObject& dot = Picture(e, parent, name.c_str(), "g_dot_off",
                              {static_cast<float>(index - 2) * 2 * UILevel::kDotStep, 0}, {40, 40});
    dot.GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& on = Picture(e, dot.GetTransform(), "On", "g_dot_on", {0, 0}, {40, 40});
    auto& toggle = dot.AddComponent<engine::Toggle>();
    toggle.graphic = on.GetComponent<engine::Image>();
    return toggle;
}

} // namespace

UILevel& BuildUILevel(engine::Engine& e, engine::Transform& canvas, bool rotate) {
    RegisterItemTemplates(e);
    GameObject& screen = ScreenObject(e, canvas, rotate ? "UIRotateLevel" : "UILevel");
    engine::Transform& root = screen.GetTransform();
    UILevel& level = rotate ? screen.AddComponent<UIRotateLevel>() : screen.AddComponent<UILevel>();
    AddEntry(level, FadeIn(screen));

    engine::Button& back = SpriteButton(e, root, "Back", "g_back", {-300, 560}, {88, 88});
    level.mCloseBtn.push_back(&back);
    GameObject& ribbon = Picture(e, root, "Ribbon", "g_title_ribbon", {0, 558}, {440, 110});
    level.uiLevelTitle =
        &Label(e, ribbon.GetTransform(), "uiLevelTitle", "", {0, 6}, {380, 60}, 36);
    engine::Button& option = SpriteButton(e, root, "Option", "g_btn_options", {300, 560}, {88, 88});
    engine::Handle<UILevel> self(&level);
    // The listener holds a handle instead of a reference and tests it on each click, so it does
    // nothing once the handle is empty.
    option.onClick.AddListener([self] {
        if (UILevel* l = self.Get())
            l->Option();
    });
    Picture(e, root, "Currency", rotate ? "g_diamond" : "g_star_on", {-40, 462},
            rotate ? Vector2{54, 48} : Vector2{52, 50});
    engine::Text& count = Label(e, root, "mStarNum", "0", {66, 460}, {120, 56}, 38, true, kGold);
    count.style.align = engine::TextStyle::Align::Left;
    level.mStarNum = &count;

    GameObject& view = Node(e, root, "Pages", {0, -50}, kPageSize);
    view.AddComponent<engine::RectMask>();
    // An invisible image over the whole view, so a drag that starts between two buttons still has
    // something to land on.
    auto& catcher = view.AddComponent<engine::Image>();
    catcher.fillWithoutSprite = true;
    catcher.color = {0, 0, 0, 0};
    GameObject& levels = Node(e, view.GetTransform(), "mLevels", {0, 0}, kPageSize);
    // Anchored to the view's height, so only its width follows the page count.
    levels.Rect().SetAnchors({0, 0}, {0, 1});
    // With the pivot and anchors on the left edge, position 0 puts the first page in view, and the
    // other pages extend to the right.
    levels.Rect().pivot = {0, 0.5f};
    levels.Rect().anchoredPosition = {0, 0};
    levels.Rect().sizeDelta = {UILevel::kPages * UILevel::kPageWidth, 0};
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &levels;
    scroll.vertical = false;
    // No coasting and no wheel scrolling; the pager below is given this ScrollRect to work with.
    scroll.inertia = false;
    scroll.scrollSensitivity = 0;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    level.mLevels = &levels;
    for (int i = 0; i < UILevel::kPages; ++i) {
        const std::string name = "mLevelItemParentPage" + std::to_string(i + 1);
        GameObject& page =
            Node(e, levels.GetTransform(), name.c_str(),
                 {UILevel::kPageWidth * (static_cast<float>(i) + 0.5f), 0}, kPageSize);
        page.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        auto& grid = page.AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = kCell;
        grid.spacing = kSpacing;
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 4;
        grid.childAlignment = engine::ChildAlignment::MiddleCenter;
        level.mLevelItemParentPages[static_cast<std::size_t>(i)] = &page;
    }
    AddEntry(level, SlideIn(view, {0, -80}, 0, 0.35f));

    auto& pager = screen.AddComponent<UIScrollControl>();
    pager.mScrollType = core::Define::ScrollType::horizontal;
    pager.mHorizontalParentScrollRect = &scroll;
    level.mUIScrollControl = &pager;

    GameObject& dots = Node(e, root, "Dots", {0, -540}, {320, 44});
    GameObject& toggle = Node(e, dots.GetTransform(), "mToggle", {0, 0}, {320, 44});
    level.mToggle = &toggle;
    // Dots are added in page order, so toggleArray[i] belongs to mLevelItemParentPages[i].
    for (int i = 0; i < UILevel::kPages; ++i)
        level.toggleArray.push_back(&PageDot(e, toggle.GetTransform(), i));
    return level;
}

} // namespace hex::ui
