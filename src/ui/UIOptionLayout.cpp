/*
 * Builds the options pop-up as a tree of scene objects and fills the dialog's handles with the
 * parts it has to reach later. The dialog component sits on the pop-up's root, while the controls
 * hang under the panel. No click or toggle action is connected here; the layout only sets the
 * starting state.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ShellLayouts.h"
#include "ui/UIOption.h"
#include "ui/dialog/LayoutKit.h"

namespace hex::ui {

using engine::GameObject;
using engine::Vector2;
using namespace layout;

namespace {

// A switch drawn as its "off" picture, with the "on" picture as the checkmark over it.
engine::Toggle& Switch(engine::Engine& e, engine::Transform& parent, const char* name,
                       const char* caption, const char* on, const char* off, float y) {
    engine::Text& label = Label(e, parent, "Caption", caption, {-70, y}, {280, 60}, 38);
    label.style.align = engine::TextStyle::Align::Left;
    GameObject& box = Picture(e, parent, name, off, {150, y}, {110, 110});
    // Picture turns raycasts off, so the box switches them back on to receive presses; the
    // checkmark over it keeps letting them through.
    box.GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& check = Picture(e, box.GetTransform(), "On", on, {0, 0}, {110, 110});
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.graphic = check.GetComponent<engine::Image>();
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

} // namespace

UIOption& BuildUIOption(engine::Engine& e, engine::Transform& canvas) {
    GameObject& panel = PopupObject(e, canvas, "UIOption", {580, 590});
    // PopupObject returns the panel, so the dialog component goes one level up, on the root that
    // also holds the veil.
    auto& option = panel.GetTransform().Parent()->GetGameObject().AddComponent<UIOption>();
    PopupEntries(option, panel);
    engine::Transform& p = panel.GetTransform();
    Label(e, p, "Title", "Options", {0, 222}, {440, 70}, 48);
    option.ToggleSound = &Switch(e, p, "ToggleSound", "Sound", "g_sound_on", "g_sound_off", 100);
    option.ToggleMusic = &Switch(e, p, "ToggleMusic", "Music", "g_music_on", "g_music_off", -25);

    engine::Button& login =
        PlateButton(e, p, "FBLoginBtn", "g_btn_blue", "Log in", {0, -160}, {300, 100}, 36);
    // Hidden because it occupies the same strip as the sharing row: its centre is at y -160,
    // theirs at -170.
    login.GetGameObject().SetActive(false);
    GameObject& item = Node(e, p, "FBItem", {-60, -170}, {340, 90});
    Label(e, item.GetTransform(), "Reward", "Share today:\n+2 free hints", {0, 0}, {340, 90}, 28,
          true, kGold);
    option.FBItem = &item;
    option.FBShareBtn = &SpriteButton(e, p, "FBShareBtn", "g_share", {170, -170}, {110, 110});
    CloseButton(e, option, panel);
    return option;
}

} // namespace hex::ui
