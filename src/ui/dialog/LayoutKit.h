#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/motion/Ease.h"
#include "platform/engine/render/TextStyle.h"

#include <string>

namespace hex::engine {
class Button;
class Engine;
class GameObject;
class Text;
class Transform;
class TweenAnimation;
} // namespace hex::engine

namespace hex::ui {

class UIDialog;

// The bricks the screens' layouts are built from, in the game's art style: rectangles on
// the 720 x 1280 canvas, positions from the parent's centre, sprites of the sheet "UI".
namespace layout {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kPaleBlue{0.75f, 0.82f, 1, 1};
inline constexpr engine::Color kGold{1, 0.84f, 0.3f, 1};

engine::GameObject& Node(engine::Engine& e, engine::Transform& parent, const char* name,
                         engine::Vector2 at, engine::Vector2 size);
// A picture that lets presses through.
engine::GameObject& Picture(engine::Engine& e, engine::Transform& parent, const char* name,
                            const char* sprite, engine::Vector2 at, engine::Vector2 size);
engine::Text& Label(engine::Engine& e, engine::Transform& parent, const char* name,
                    const std::string& text, engine::Vector2 at, engine::Vector2 size, int fontSize,
                    bool bold = true, engine::Color color = kWhite);
// A pressable picture.
engine::Button& SpriteButton(engine::Engine& e, engine::Transform& parent, const char* name,
                             const char* sprite, engine::Vector2 at, engine::Vector2 size);
// A wide plate with its caption.
engine::Button& PlateButton(engine::Engine& e, engine::Transform& parent, const char* name,
                            const char* sprite, const std::string& caption, engine::Vector2 at,
                            engine::Vector2 size, int fontSize = 44);
// A full-screen dialog's object below the canvas, asleep until shown, with the screen's
// background and a group that its entry animation fades.
engine::GameObject& ScreenObject(engine::Engine& e, engine::Transform& canvas, const char* name);
// A pop-up's object below the canvas, asleep until shown: a dim veil that takes the presses
// meant for the screen below, and the panel in the middle, which is returned.
engine::GameObject& PopupObject(engine::Engine& e, engine::Transform& canvas, const char* name,
                                engine::Vector2 panelSize);
// Gives a pop-up's root (a template's, say) the veil and the panel; returns the panel.
engine::GameObject& PopupParts(engine::Engine& e, engine::GameObject& popup,
                               engine::Vector2 panelSize);
// The pop-up's entry animations: the veil fades in, the panel pops up.
void PopupEntries(UIDialog& dialog, engine::GameObject& panel);
// A question whether to leave, filling a 560 x 520 pop-up panel: the title, the back arrow
// and the text above an orange Leave plate (returned, for its action) and a green Stay plate
// that closes the dialog.
engine::Button& LeaveQuestion(engine::Engine& e, UIDialog& dialog, engine::GameObject& panel,
                              const char* title, const std::string& text, const char* leaveName);
// The close button in the panel's upper right corner; it closes the dialog.
void CloseButton(engine::Engine& e, UIDialog& dialog, engine::GameObject& panel);
// An entry animation: `target` grows from `from` to its size after `delay`.
engine::TweenAnimation& PopIn(engine::GameObject& target, float from, float delay,
                              float duration = 0.3f);
// An entry animation: `target` slides in from `offset` away after `delay`.
engine::TweenAnimation& SlideIn(engine::GameObject& target, engine::Vector2 offset, float delay,
                                float duration = 0.35f);
// An entry animation: the object's group or graphic fades in from transparent.
engine::TweenAnimation& FadeIn(engine::GameObject& target, float duration = 0.25f);
// Adds the animation to the dialog's entry animations.
void AddEntry(UIDialog& dialog, engine::TweenAnimation& animation);

} // namespace layout
} // namespace hex::ui
