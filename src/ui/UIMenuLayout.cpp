/*
 * Builds the two kinds of mode menu, one with a card per page and one with a scrolling column of
 * rows, each for the normal or the rotate family. Both builders register the item templates,
 * create the screen, add the menu component that suits the family, and fill its handles from
 * shared helpers for the top bar, the options button and the scroll view. No entries are created
 * here: the content object is handed over empty as mMenuParent, and its layout group and size
 * fitter make it grow with what is put in. BuildPage and BuildRow run later, when a template is
 * built, and wire the children to the item component whose ShowState switches them.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/DiamondCounter.h"
#include "ui/ShellLayouts.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuItem.h"
#include "ui/UINormalMenu.h"
#include "ui/UIScrollControl.h"
#include "ui/dialog/LayoutKit.h"

namespace hex::ui {

using engine::GameObject;
using engine::Vector2;
using namespace layout;

namespace {

// Used for both the viewport and each card's root, so one card fills the view exactly and
// neighbours stay outside it.
constexpr Vector2 kPageSize{720, 780};
constexpr Vector2 kRowSize{640, 150};

// Back button, title ribbon, options, and the family's currency under the ribbon.
engine::Text& TopBar(engine::Engine& e, UIDialog& dialog, engine::Transform& root,
                     const char* title, bool diamonds) {
    // The back button gets no listener here; it is only added to the dialog's mCloseBtn list. The
    // returned label is the currency count, which the caller stores in mStarNum.
    engine::Button& back = SpriteButton(e, root, "Back", "g_back", {-300, 560}, {88, 88});
    dialog.mCloseBtn.push_back(&back);
    GameObject& ribbon = Picture(e, root, "Ribbon", "g_title_ribbon", {0, 558}, {440, 110});
    Label(e, ribbon.GetTransform(), "Title", title, {0, 6}, {380, 60}, 38);
    Picture(e, root, "Currency", diamonds ? "g_diamond" : "g_star_on", {-40, 462},
            diamonds ? Vector2{54, 48} : Vector2{52, 50});
    engine::Text& count = Label(e, root, "mStarNum", "0", {30, 460}, {120, 56}, 38, true, kGold);
    count.style.align = engine::TextStyle::Align::Left;
    count.GetGameObject().Rect().anchoredPosition = {66, 460};
    if (!diamonds) // the star family's pages also show what the rotate family is bought with
        DiamondCount(e, root, {170, 462});
    return count;
}

void OptionButton(engine::Engine& e, UIMenu& menu, engine::Transform& root, Vector2 at) {
    engine::Button& option = SpriteButton(e, root, "Option", "g_btn_options", at, {88, 88});
    // The listener goes through a handle tested on each click, so a click after the menu is gone
    // does nothing.
    engine::Handle<UIMenu> self(&menu);
    option.onClick.AddListener([self] {
        if (UIMenu* m = self.Get())
            m->Option();
    });
}

GameObject& Holder(engine::Engine& e, engine::Transform& parent, const char* name, Vector2 at,
                   Vector2 size) {
    return Node(e, parent, name, at, size);
}

// One mode per page: name, rule, progress, Play; or the lock and what opens it.
void BuildPage(engine::Engine& e, GameObject& root, bool rotate) {
    root.Rect().SetSize(kPageSize);
    engine::Transform& r = root.GetTransform();
    // Smaller than the page by 70 on each side and 40 above and below, which leaves a gap between
    // neighbouring cards while paging.
    GameObject& panel = Picture(e, r, "Panel", "g_panel", {0, 0}, {580, 700});
    engine::Transform& p = panel.GetTransform();
    // The rotate type adds the unlock offer and its fixed price text; the children wired below are
    // the same for both.
    UINormalMenuItem& item =
        rotate ? root.AddComponent<UIBrainMenuItem>() : root.AddComponent<UINormalMenuItem>();
    // The whole card enters the mode; its Play plate shows how.
    panel.GetComponent<engine::Image>()->raycastTarget = true;
    // UINormalMenuItem::Awake attaches its listener to this handle, so it has to be set before
    // Awake runs or the card ignores taps.
    item.mEnterBtn = &panel.AddComponent<engine::Button>();
    item.mTextTitleMode = &Label(e, p, "mTextTitleMode", "", {0, 270}, {520, 70}, 46);
    item.mTextRule = &Label(e, p, "mTextRule", "", {0, 205}, {520, 44}, 28, false, kPaleBlue);
    Picture(e, p, "Art", "g_hex_logo", {0, 40}, {230, 230});
    item.mChecked = &Picture(e, p, "mChecked", "g_star_on", {210, 280}, {100, 96});

    GameObject& progress = Holder(e, p, "Progress", {0, -130}, {380, 34});
    Picture(e, progress.GetTransform(), "Track", "g_bar_track", {0, 0}, {380, 34});
    // Starts with no width; ShowState sets it. Mask and bar are fixed at their left edge, so a
    // wider value grows to the right only.
    GameObject& mask = Node(e, progress.GetTransform(), "mProgressBarMask", {0, 0}, {0, 34});
    mask.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    mask.Rect().pivot = {0, 0.5f};
    mask.AddComponent<engine::RectMask>();
    GameObject& bar = Node(e, mask.GetTransform(), "mProgressBar", {0, 0}, {0, 34});
    bar.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    bar.Rect().pivot = {0, 0.5f};
    // The fill always has the track's full 380 and is cut off by the mask instead of being
    // squeezed. At a mask width of 190 the left half of the picture shows, undistorted.
    GameObject& fill = Picture(e, bar.GetTransform(), "Fill", "g_bar_fill", {0, 0}, {380, 34});
    fill.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    fill.Rect().pivot = {0, 0.5f};
    item.mProgressBarMask = &mask;
    item.mProgressBar = &bar;
    item.mTextNum = &Label(e, p, "mTextNum", "", {0, -185}, {300, 50}, 34, true, kGold);
    // A picture without a Button of its own; the click belongs to the panel. ShowState hides it
    // while the mode is locked.
    GameObject& play = Picture(e, p, "Play", "g_btn_green", {0, -272}, {300, 110});
    Label(e, play.GetTransform(), "Caption", "Play", {0, 5}, {260, 77}, 44);
    item.mPlay = &play;

    // Drawn over the progress while the mode is locked; the price with its unit.
    GameObject& lockInfo = Picture(e, p, "mLockInfo", "g_panel", {0, -205}, {520, 264});
    item.mLockInfoText = &Label(e, lockInfo.GetTransform(), "mLockInfoText", "", {28, -50},
                                {400, 50}, 34, true, kGold);
    Picture(e, lockInfo.GetTransform(), "Unit", rotate ? "g_diamond" : "g_star_on", {-150, -50},
            rotate ? Vector2{50, 44} : Vector2{46, 44});
    GameObject& lockButton =
        Picture(e, lockInfo.GetTransform(), "mBtnLock", "g_lock", {0, 40}, {80, 96});
    // Only a rotate card's lock can be tapped: UIBrainMenuItem::Awake looks for this Button on
    // mBtnLock. On a normal card the lock is just a picture, as there is nothing to buy.
    if (rotate) {
        lockButton.GetComponent<engine::Image>()->raycastTarget = true;
        lockButton.AddComponent<engine::Button>();
    }
    // The lock panel spans y from -337 to -73 and is 520 wide, enough to cover the bar at -130,
    // the count at -185 and the Play plate at -272. Moving any of these down or up has to keep
    // them within it, or they show beside the lock.
    item.mLockInfo = &lockInfo;
    item.mBtnLock = &lockButton;
}

// A row of the list menus.
void BuildRow(engine::Engine& e, GameObject& root, bool rotate) {
    root.Rect().SetSize(kRowSize);
    engine::Transform& r = root.GetTransform();
    UIMenuItem& item =
        rotate ? root.AddComponent<UIRotateMenuItem>() : root.AddComponent<UIMenuItem>();
    // The three backgrounds lie on top of each other at the full row size, and ShowState leaves
    // one active. They are created before the texts and icons so that those come later among the
    // children and are drawn above them.
    const auto background = [&](const char* name, const char* sprite) -> GameObject& {
        return Picture(e, r, name, sprite, {0, 0}, kRowSize);
    };
    item.mNormalBg = &background("mNormalBg", "g_btn_blue");
    item.mLockBg = &background("mLockBg", "g_tray_panel");
    item.mCompleteBg = &background("mCompleteBg", "g_btn_green");
    item.mTitleTxt = &Label(e, r, "mTitleTxt", "", {-90, 22}, {400, 50}, 36);
    item.mTitleTxt->style.align = engine::TextStyle::Align::Left;
    item.mNormalDescTxt =
        &Label(e, r, "mNormalDescTxt", "", {-90, -26}, {400, 40}, 24, false, kPaleBlue);
    item.mNormalDescTxt->style.align = engine::TextStyle::Align::Left;
    // Shares its place with mNormalDescTxt. ShowState empties one whenever it fills the other, so
    // the two never overlap.
    item.mLockDescTxt = &Label(e, r, "mLockDescTxt", "", {-90, -26}, {400, 40}, 24, true, kGold);
    item.mLockDescTxt->style.align = engine::TextStyle::Align::Left;
    item.mNormalStar = &Picture(e, r, "mNormalStar", "g_star_on", {190, 22}, {50, 48});
    item.mNormalTxt = &Label(e, r, "mNormalTxt", "", {215, -28}, {150, 40}, 28);
    // The icons also share places in pairs: the grey star with mNormalStar, and the padlock with
    // mCompleteStar. A locked row shows the first of each pair, an open one the star, and a
    // complete one both stars.
    item.mLockStar = &Picture(e, r, "mLockStar", "g_star_off", {190, 22}, {50, 48});
    item.mLockLock = &Picture(e, r, "mLockLock", "g_lock", {250, 16}, {40, 48});
    item.mCompleteStar = &Picture(e, r, "mCompleteStar", "g_star_on", {250, 16}, {50, 48});
    // With no sprite and filling off this image draws nothing; the row's look comes from the
    // backgrounds. The Button sits on the root because UIMenuItem::Awake searches the item's own
    // object.
    root.AddComponent<engine::Image>().fillWithoutSprite = false;
    root.AddComponent<engine::Button>();
}

void RegisterItemTemplates(engine::Engine& e) {
    engine::Templates& templates = e.GetTemplates();
    // All four templates are registered in one go, for both kinds of menu, so the first name
    // stands for the rest whichever screen is built first.
    if (templates.Has("Prefabs/UINormalMenuItem"))
        return;
    // The builders refer to the engine by reference, so it has to outlive the registered
    // templates.
    templates.Register("Prefabs/UINormalMenuItem",
                       [&e](GameObject& root) { BuildPage(e, root, false); });
    templates.Register("Prefabs/UIBrainMenuItem",
                       [&e](GameObject& root) { BuildPage(e, root, true); });
    templates.Register("Prefabs/UIMenuItem", [&e](GameObject& root) { BuildRow(e, root, false); });
    templates.Register("Prefabs/UIRotateMenuItem",
                       [&e](GameObject& root) { BuildRow(e, root, true); });
}

// A scroll view: its viewport clips, its content holds the items.
engine::ScrollRect& ScrollView(engine::Engine& e, engine::Transform& root, const char* name,
                               Vector2 at, Vector2 size, GameObject*& content) {
    // Returns the scroll component and passes the content object back through the last parameter.
    // The caller picks the direction by turning off the other axis, and sets the content's
    // anchors, pivot and layout group.
    GameObject& view = Node(e, root, name, at, size);
    view.AddComponent<engine::RectMask>();
    // Fully transparent, but it covers the viewport, so a drag can begin where no item lies.
    auto& background = view.AddComponent<engine::Image>();
    background.fillWithoutSprite = true;
    background.color = {0, 0, 0, 0};
    content = &Node(e, view.GetTransform(), "Content", {0, 0}, size);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = content;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    return scroll;
}

} // namespace

UIMenu& BuildPagedMenu(engine::Engine& e, engine::Transform& canvas, bool rotate) {
    RegisterItemTemplates(e);
    GameObject& screen = ScreenObject(e, canvas, rotate ? "UIBrainMenu" : "UINormalMenu");
    engine::Transform& root = screen.GetTransform();
    UINormalMenu& menu =
        rotate ? screen.AddComponent<UIBrainMenu>() : screen.AddComponent<UINormalMenu>();
    AddEntry(menu, FadeIn(screen));
    menu.mStarNum = &TopBar(e, menu, root, rotate ? "Rotate Modes" : "Modes", rotate);
    OptionButton(e, menu, root, {300, 560});

    GameObject* content = nullptr;
    engine::ScrollRect& pages = ScrollView(e, root, "Pages", {0, -40}, kPageSize, content);
    // Sideways only, without coasting or wheel, so the view does not drift between cards; the
    // pager below is given this ScrollRect.
    pages.vertical = false;
    pages.inertia = false;
    pages.scrollSensitivity = 0;
    // Held at its left edge, so the first card is in view and further ones extend to the right.
    content->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    content->Rect().pivot = {0, 0.5f};
    content->AddComponent<engine::HorizontalLayoutGroup>();
    // The width follows the cards present, so the number of modes need not be known here, unlike
    // the level screen with its fixed page count.
    content->AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    menu.mMenuParent = content;
    AddEntry(menu, SlideIn(pages.GetGameObject(), {0, -80}, 0, 0.35f));

    auto& pager = screen.AddComponent<UIScrollControl>();
    pager.mScrollType = core::Define::ScrollType::horizontal;
    pager.mHorizontalParentScrollRect = &pages;
    menu.mUIScrollControl = &pager;

    // The arrows get no listeners here; the menu reaches them through these handles.
    menu.mBtnLastItem =
        &SpriteButton(e, root, "mBtnLastItem", "g_arrow_left", {-250, -520}, {96, 96});
    menu.mBtnNextItem =
        &SpriteButton(e, root, "mBtnNextItem", "g_arrow_right", {250, -520}, {96, 96});
    menu.mLevelNum = &Label(e, root, "mLevelNum", "1/25", {0, -520}, {240, 60}, 40);
    return menu;
}

UIMenu& BuildListMenu(engine::Engine& e, engine::Transform& canvas, bool rotate) {
    RegisterItemTemplates(e);
    GameObject& screen = ScreenObject(e, canvas, rotate ? "UIRotateMenu" : "UIMenu");
    engine::Transform& root = screen.GetTransform();
    UIMenu& menu = rotate ? screen.AddComponent<UIRotateMenu>() : screen.AddComponent<UIMenu>();
    AddEntry(menu, FadeIn(screen));
    menu.mStarNum = &TopBar(e, menu, root, rotate ? "Rotate Modes" : "Modes", rotate);
    OptionButton(e, menu, root, {300, 560});

    GameObject* content = nullptr;
    engine::ScrollRect& list = ScrollView(e, root, "List", {0, -90}, {680, 1000}, content);
    // Vertical only. Coasting and the wheel are left as they are, since a list may stop at any
    // position.
    list.horizontal = false;
    // Held at its top edge, so rows are added downwards and the first one starts in view.
    content->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    content->Rect().pivot = {0.5f, 1};
    auto& column = content->AddComponent<engine::VerticalLayoutGroup>();
    // Six rows take 10 + 6 * 150 + 5 * 14 = 980 of the view's 1000, so a seventh has to be
    // scrolled to.
    column.spacing = 14;
    column.padding.top = 10;
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    // Without this the content would keep the view's own height and leave nothing to scroll,
    // however many rows it holds.
    content->AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    menu.mMenuParent = content;
    AddEntry(menu, SlideIn(list.GetGameObject(), {0, -80}, 0, 0.35f));
    return menu;
}

} // namespace hex::ui
