/*
 * Builds the object trees of the promotion screens in code: the interstitial and the more-games
 * row as templates, the quit dialog and the more-games list directly under a canvas. Each builder
 * lays out its nodes, then stores pointers to them in its dialog or row component, which works
 * through those fields afterwards. Handlers and entry animations are attached here too, so a
 * renamed or dropped part has to be followed in both the builder and the component.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "promo/PromoLayouts.h"
#include "promo/SelfAdInterstitial.h"
#include "promo/SelfAdQuitDialog.h"
#include "promo/UIMore.h"
#include "promo/UIMoreListItem.h"
#include "ui/dialog/LayoutKit.h"

#include <string>

namespace hex::promo {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace ui::layout;

// An image that a picture arrives in later (a promotion picture, a tag).
engine::Image& Slot(engine::Engine& e, engine::Transform& parent, const char* name, Vector2 at,
                    Vector2 size, bool pressable) {
    auto& image = Node(e, parent, name, at, size).AddComponent<engine::Image>();
    // Decides whether the image takes presses itself or lets them through to what lies under it.
    image.raycastTarget = pressable;
    return image;
}

// The whole canvas, dimmed, taking the presses meant for what is below.
void Veil(engine::Engine& e, engine::Transform& parent, float alpha) {
    // The slot never gets a sprite, so fillWithoutSprite is what makes the plain colour show;
    // without it there would be nothing to dim with.
    engine::Image& veil = Slot(e, parent, "Veil", {0, 0}, {720, 1280}, true);
    veil.fillWithoutSprite = true;
    veil.color = {0.02f, 0.04f, 0.11f, alpha};
}

// The root is put to sleep before the caller adds any component or child, so the dialog is
// assembled while inactive and doesn't flash up during start.
GameObject& DialogObject(engine::Engine& e, engine::Transform& parent, const char* name) {
    GameObject& root = Node(e, parent, name, {0, 0}, {720, 1280});
    root.SetActive(false);
    return root;
}

// The template hands over a bare root, so the size is set here first. Veil comes before the frame
// among the children, which keeps the frame and its buttons above the dimmed area.
void BuildInterstitial(engine::Engine& e, GameObject& root) {
    root.Rect().SetSize({720, 1280});
    auto& dialog = root.AddComponent<SelfAdInterstitial>();
    Veil(e, root.GetTransform(), 0.82f);
    GameObject& frame = Node(e, root.GetTransform(), "Frame", {0, -10}, {620, 1000});
    Picture(e, frame.GetTransform(), "Back", "g_panel", {0, 0}, {620, 1000});
    engine::Image& picture = Slot(e, frame.GetTransform(), "uiAdImage", {0, 0}, {580, 960}, true);
    picture.GetGameObject().AddComponent<engine::Button>().onClick.AddPersistentListener(
        dialog, &SelfAdInterstitial::OnAdClick);
    // The tag overlaps the top left corner of the picture, so it is not pressable: a press there
    // still reaches the picture and opens the link.
    engine::Image& tag = Slot(e, frame.GetTransform(), "uiAdTag", {-230, 470}, {200, 120}, false);
    engine::Button& close =
        SpriteButton(e, frame.GetTransform(), "uiCloseBtn", "g_close", {290, 480}, {88, 88});
    dialog.uiAdImage = &picture;
    dialog.uiAdTag = &tag;
    dialog.uiCloseBtn = &close;
    // The close button is handed over twice. SelfAdInterstitial hides and shows it through
    // uiCloseBtn while the picture loads, and mCloseBtn is the list UIMore's closers go into as
    // well; no listener is attached here.
    dialog.mCloseBtn.push_back(&close);
    AddEntry(dialog, PopIn(frame, 0.6f, 0));
}

// Positions count from the row's centre, which gives three columns in a width of 680: the icon
// from -316 to -200, the texts from -190 to 110 and the button from 133 to 323. Widening one means
// moving its neighbour.
void BuildRow(engine::Engine& e, GameObject& root) {
    root.Rect().SetSize({680, 170});
    auto& row = root.AddComponent<UIMoreListItem>();
    engine::Transform& t = root.GetTransform();
    Picture(e, t, "Plate", "g_panel", {0, 0}, {680, 170});
    auto& icon =
        *Picture(e, t, "mImg", "g_gift", {-258, 0}, {116, 116}).GetComponent<engine::Image>();
    // The same gift sprite the icon starts with, kept by the row as a sprite of its own beside the
    // image.
    row.mSprit = e.GetSprites().Get("UI", "g_gift");
    engine::Text& title = Label(e, t, "mTitle", "", {-40, 30}, {300, 46}, 32);
    engine::Text& desc = Label(e, t, "mDesc", "", {-40, -20}, {300, 40}, 19, false, kPaleBlue);
    title.style.align = desc.style.align = engine::TextStyle::Align::Left;
    // The button sits on a slot without a picture; what the player sees of it are the two faces
    // built as its children.
    engine::Button& button = Slot(e, t, "mBtn", {228, 0}, {190, 96}, true)
                                 .GetGameObject()
                                 .AddComponent<engine::Button>();
    // Builds one look of the button, with caption, reward text and bulb, and returns the plate
    // with its reward text. Both faces have the same place and size, so they cover each other
    // exactly and the row needs a pointer to each plate.
    auto face = [&](const char* name, const char* sprite, const char* caption) {
        GameObject& plateFace = Picture(e, button.GetTransform(), name, sprite, {0, 0}, {190, 96});
        Label(e, plateFace.GetTransform(), "Caption", caption, {0, 18}, {190, 36}, 24);
        engine::Text& reward =
            Label(e, plateFace.GetTransform(), "Reward", "", {16, -14}, {120, 36}, 28, true, kGold);
        Picture(e, plateFace.GetTransform(), "Bulb", "g_btn_hint", {-44, -14}, {40, 40});
        return std::pair(&plateFace, &reward);
    };
    auto [download, downloadReward] = face("mBtnDownload", "g_btn_green", "Download");
    auto [collect, collectReward] = face("mBtnCollect", "g_btn_orange", "Collect");
    row.mBtn = &button;
    row.mImg = &icon;
    row.mTitle = &title;
    row.mDesc = &desc;
    row.mBtnDownload = download;
    row.mBtnCollect = collect;
    row.mRewardDownload = downloadReward;
    row.mRewardColect = collectReward;
}

} // namespace

// The builders keep a reference to the engine, so it must outlive the registered templates.
// "Prefabs/" is put in front of the interstitial's name only; UIMoreListItem::kTemplate has to
// hold its full path already.
void RegisterPromoTemplates(engine::Engine& e) {
    e.GetTemplates().Register(std::string("Prefabs/") + SelfAdInterstitial::kTemplate,
                              [&e](GameObject& root) { BuildInterstitial(e, root); });
    e.GetTemplates().Register(UIMoreListItem::kTemplate,
                              [&e](GameObject& root) { BuildRow(e, root); });
}

// Each button is wired to its handler directly, unlike the other two builders' closers, which go
// through mCloseBtn. Moving the wiring into mCloseBtn as well would give one press two paths.
SelfAdQuitDialog& BuildSelfAdQuitDialog(engine::Engine& e, engine::Transform& canvas) {
    GameObject& root = DialogObject(e, canvas, "SelfAdQuitDialog");
    auto& dialog = root.AddComponent<SelfAdQuitDialog>();
    Veil(e, root.GetTransform(), 0.7f);
    GameObject& panel = Node(e, root.GetTransform(), "uiChild", {0, 0}, {620, 1060});
    engine::Transform& p = panel.GetTransform();
    Picture(e, p, "Back", "g_panel", {0, 0}, {620, 1060});
    Label(e, p, "Title", "Leave Hex Mosaic?", {0, 458}, {520, 60}, 40);
    Label(e, p, "Desc", "Before you go, try another game of ours:", {0, 404}, {540, 40}, 24, false,
          kPaleBlue);
    engine::Image& picture = Slot(e, p, "uiAdImage", {0, 40}, {500, 640}, true);
    picture.GetGameObject().AddComponent<engine::Button>().onClick.AddPersistentListener(
        dialog, &SelfAdQuitDialog::OnAdClick);
    engine::Image& tag = Slot(e, p, "uiAdTag", {-200, 330}, {200, 120}, false);
    engine::Button& more =
        PlateButton(e, p, "uiMoreBtn", "g_btn_blue", "More games", {0, -350}, {300, 96}, 32);
    more.onClick.AddPersistentListener(dialog, &SelfAdQuitDialog::OnMoreBtn);
    engine::Button& exit =
        PlateButton(e, p, "uiExitBtn", "g_btn_orange", "Exit", {-140, -460}, {240, 96});
    exit.onClick.AddPersistentListener(dialog, &SelfAdQuitDialog::OnExitBtn);
    // Stay and the corner cross share onCancelBtn, so both ways of not leaving behave alike. Exit
    // spans -260 to -20 and Stay 20 to 260, which leaves a gap of 40 between the two opposite
    // choices.
    engine::Button& stay =
        PlateButton(e, p, "Cancel", "g_btn_green", "Stay", {140, -460}, {240, 96});
    stay.onClick.AddPersistentListener(dialog, &SelfAdQuitDialog::onCancelBtn);
    engine::Button& close = SpriteButton(e, p, "uiCloseBtn", "g_close", {275, 495}, {88, 88});
    close.onClick.AddPersistentListener(dialog, &SelfAdQuitDialog::onCancelBtn);
    dialog.uiAdImage = &picture;
    dialog.uiAdTag = &tag;
    dialog.uiCloseBtn = &close;
    dialog.uiMoreBtn = &more;
    dialog.uiExitBtn = &exit;
    dialog.uiChild = &panel;
    // Only the panel pops in; the veil is its sibling and keeps covering the whole canvas
    // meanwhile.
    AddEntry(dialog, PopIn(panel, 0.6f, 0));
    return dialog;
}

UIMore& BuildUIMore(engine::Engine& e, engine::Transform& canvas) {
    GameObject& root = ScreenObject(e, canvas, "UIMore");
    auto& more = root.AddComponent<UIMore>();
    engine::Transform& t = root.GetTransform();
    // Relies on ScreenObject having made a child named "Background" that carries an Image, so a
    // change of that name must be made here too. As a press target it keeps presses from reaching
    // the screen underneath.
    root.GetTransform()
        .Find("Background")
        ->GetGameObject()
        .GetComponent<engine::Image>()
        ->raycastTarget = true;
    Picture(e, t, "Ribbon", "g_title_ribbon", {0, 560}, {560, 130});
    Label(e, t, "Title", "More Games", {0, 572}, {480, 70}, 48);
    Label(e, t, "Desc", "Install a game, come back\nand collect your hints!", {0, 440}, {640, 90},
          30, false, kPaleBlue);
    GameObject& rows = Node(e, t, "mParent", {0, -60}, {690, 860});
    // The column places the rows, so they need no positions of their own. With rows 170 high and a
    // spacing of 20, four take 740 of the 860 available, while five would take 930.
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 20;
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    engine::Button& back = SpriteButton(e, t, "BtnBack", "g_back", {-290, 560}, {96, 96});
    engine::Button& close =
        PlateButton(e, t, "BtnClose", "g_btn_blue", "Close", {0, -560}, {300, 100}, 40);
    // Back and Close go into the same list, so they act alike.
    more.mCloseBtn.push_back(&back);
    more.mCloseBtn.push_back(&close);
    more.mParent = &rows;
    AddEntry(more, FadeIn(root));
    AddEntry(more, PopIn(rows, 0.8f, 0));
    return more;
}

} // namespace hex::promo
