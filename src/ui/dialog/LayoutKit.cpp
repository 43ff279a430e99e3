/*
 * Helpers that create scene objects and attach their components, each building on the simpler
 * ones: Node places a rectangle, Picture and Label add a graphic to it, and the buttons make a
 * picture pressable. Pop-ups are a root holding a veil and a panel, and later helpers rely on that
 * shape and on the veil's name. Animation helpers only configure a tween on the target; it joins a
 * dialog's entry once AddEntry puts it on the list. Buttons added to mCloseBtn are how the layouts
 * mark what closes a dialog.
 */
#include "ui/dialog/LayoutKit.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIDialog.h"

namespace hex::ui::layout {

using engine::GameObject;
using engine::Vector2;

GameObject& Node(engine::Engine& e, engine::Transform& parent, const char* name, Vector2 at,
                 Vector2 size) {
    GameObject& o = e.GetScene().CreateGameObject(name, &parent);
    o.Rect().anchoredPosition = at;
    o.Rect().SetSize(size);
    return o;
}

GameObject& Picture(engine::Engine& e, engine::Transform& parent, const char* name,
                    const char* sprite, Vector2 at, Vector2 size) {
    GameObject& o = Node(e, parent, name, at, size);
    auto& image = o.AddComponent<engine::Image>();
    // The sprite is looked up by name in the sheet, while the drawn size comes from the caller's
    // rectangle.
    image.sprite = e.GetSprites().Get("UI", sprite);
    image.raycastTarget = false;
    return o;
}

engine::Text& Label(engine::Engine& e, engine::Transform& parent, const char* name,
                    const std::string& text, Vector2 at, Vector2 size, int fontSize, bool bold,
                    engine::Color color) {
    GameObject& o = Node(e, parent, name, at, size);
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.style.fontSize = fontSize;
    label.style.bold = bold;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

engine::Button& SpriteButton(engine::Engine& e, engine::Transform& parent, const char* name,
                             const char* sprite, Vector2 at, Vector2 size) {
    GameObject& o = Picture(e, parent, name, sprite, at, size);
    // Undoes Picture's setting, since a button has to be hit by presses.
    o.GetComponent<engine::Image>()->raycastTarget = true;
    return o.AddComponent<engine::Button>();
}

engine::Button& PlateButton(engine::Engine& e, engine::Transform& parent, const char* name,
                            const char* sprite, const std::string& caption, Vector2 at,
                            Vector2 size, int fontSize) {
    engine::Button& button = SpriteButton(e, parent, name, sprite, at, size);
    // The plate's face sits above its lower rim.
    Label(e, button.GetTransform(), "Caption", caption, {0, 5}, {size.x - 40, size.y * 0.7f},
          fontSize);
    // A plate of 300 x 100 gets a caption area of 260 x 70, raised by 5.
    return button;
}

GameObject& ScreenObject(engine::Engine& e, engine::Transform& canvas, const char* name) {
    GameObject& screen = e.GetScene().CreateGameObject(name, &canvas);
    // Put to sleep before its components are added, so the screen is assembled while inactive.
    screen.SetActive(false);
    screen.Rect().Fill();
    screen.AddComponent<engine::CanvasGroup>();
    Picture(e, screen.GetTransform(), "Background", "g_screen_bg", {0, 0}, {720, 1280});
    return screen;
}

GameObject& PopupObject(engine::Engine& e, engine::Transform& canvas, const char* name,
                        Vector2 panelSize) {
    GameObject& popup = e.GetScene().CreateGameObject(name, &canvas);
    popup.SetActive(false);
    return PopupParts(e, popup, panelSize);
}

// Expects the root to exist already and leaves its active state alone; PopupObject puts its own
// root to sleep before calling this.
GameObject& PopupParts(engine::Engine& e, GameObject& popup, Vector2 panelSize) {
    popup.Rect().Fill();
    // Made with Node instead of Picture, which would let presses through to the screen below. The
    // name is what PopupEntries searches for.
    GameObject& veil = Node(e, popup.GetTransform(), "Veil", {0, 0}, {720, 1280});
    auto& dim = veil.AddComponent<engine::Image>();
    // The veil has no sprite, so the image must be told to fill its rectangle with the plain
    // colour.
    dim.fillWithoutSprite = true;
    dim.color = {0.01f, 0.02f, 0.08f, 0.62f};
    GameObject& panel = Picture(e, popup.GetTransform(), "Panel", "g_panel", {0, 0}, panelSize);
    return panel;
}

// The panel must already have a parent, because the veil is looked up among its siblings. Without
// a veil only the panel is animated.
void PopupEntries(UIDialog& dialog, GameObject& panel) {
    if (engine::Transform* veil = panel.GetTransform().Parent()->Find("Veil"))
        AddEntry(dialog, FadeIn(veil->GetGameObject(), 0.2f));
    // The panel grows from 60% of its size over 0.3 s, while the veil is done after 0.2 s.
    AddEntry(dialog, PopIn(panel, 0.6f, 0, 0.3f));
}

engine::Button& LeaveQuestion(engine::Engine& e, UIDialog& dialog, GameObject& panel,
                              const char* title, const std::string& text, const char* leaveName) {
    engine::Transform& p = panel.GetTransform();
    Label(e, p, "Title", title, {0, 190}, {480, 64}, 42);
    Picture(e, p, "Picture", "g_back", {0, 70}, {90, 90});
    Label(e, p, "Text", text, {0, -60}, {500, 110}, 28, false, kPaleBlue);
    // At 236 wide and centred 128 to each side, the two plates leave a gap of 20 between them.
    engine::Button& leave =
        PlateButton(e, p, leaveName, "g_btn_orange", "Leave", {-128, -180}, {236, 104}, 38);
    engine::Button& stay =
        PlateButton(e, p, "Stay", "g_btn_green", "Stay", {128, -180}, {236, 104}, 38);
    // Only Stay is registered as a close button; Leave does nothing until the caller gives it an
    // action.
    dialog.mCloseBtn.push_back(&stay);
    return leave;
}

void CloseButton(engine::Engine& e, UIDialog& dialog, GameObject& panel) {
    const Vector2 size = panel.Rect().Size();
    // For a 580 x 590 panel the centre lies at (256, 261). The button reaches 40 further, so it
    // overhangs the corner by 6 on both sides. The panel's size must be set before this call.
    engine::Button& close = SpriteButton(e, panel.GetTransform(), "BtnClose", "g_close",
                                         {size.x / 2 - 34, size.y / 2 - 34}, {80, 80});
    dialog.mCloseBtn.push_back(&close);
}

engine::TweenAnimation& PopIn(GameObject& target, float from, float delay, float duration) {
    auto& animation = target.AddComponent<engine::TweenAnimation>();
    animation.kind = engine::TweenAnimation::Kind::Scale;
    // With isFrom the end value is the starting point, and the animation runs back to the target's
    // own scale. OutBack overshoots it slightly before settling.
    animation.isFrom = true;
    animation.endValue = {from, from, 1};
    animation.duration = duration;
    animation.delay = delay;
    animation.ease = engine::Ease::OutBack;
    return animation;
}

engine::TweenAnimation& SlideIn(GameObject& target, Vector2 offset, float delay, float duration) {
    auto& animation = target.AddComponent<engine::TweenAnimation>();
    animation.kind = engine::TweenAnimation::Kind::AnchorPos;
    animation.isFrom = true;
    // Relative makes the offset count from the target's resting position, so the same offset works
    // wherever the layout placed it.
    animation.isRelative = true;
    animation.endValue = engine::Vector3(offset);
    animation.duration = duration;
    animation.delay = delay;
    animation.ease = engine::Ease::OutCubic;
    return animation;
}

engine::TweenAnimation& FadeIn(GameObject& target, float duration) {
    auto& animation = target.AddComponent<engine::TweenAnimation>();
    animation.kind = engine::TweenAnimation::Kind::Fade;
    animation.isFrom = true;
    // Zero is the opacity the fade starts from, as isFrom is set; it ends at the opacity the
    // object was given, 0.62 for the veil.
    animation.endValue = {0, 0, 0};
    animation.duration = duration;
    animation.ease = engine::Ease::OutQuad;
    return animation;
}

void AddEntry(UIDialog& dialog, engine::TweenAnimation& animation) {
    // The list is created by the first entry only; calling emplace again would throw away the
    // animations added before.
    if (!dialog.aniDialog)
        dialog.aniDialog.emplace();
    dialog.aniDialog->push_back(&animation);
}

} // namespace hex::ui::layout
