/*
 * Taps a Toggle and sets it from code, then compares its state, the visibility of its checkmark
 * and the values its listener received. ToggleScene wires the three together and records
 * notifications in order, so a test can tell a silent change from an announced one.
 */
#include "platform/engine/ui/Toggle.h"

#include "engine/ui/UiScene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Toggle;

struct ToggleScene : UiScene {
    GameObject& object = Panel("Toggle", canvas.GetTransform(), {80, 80});
    GameObject& checkmark = Panel("Checkmark", object.GetTransform(), {60, 60});
    Toggle& toggle = object.AddComponent<Toggle>();
    std::vector<bool> changes;
    ToggleScene() {
        toggle.graphic = checkmark.GetComponent<Image>();
        // The checkmark covers the centre of the toggle, where the taps land; it must let the
        // pointer through.
        checkmark.GetComponent<Image>()->raycastTarget = false;
        toggle.onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }
    bool CheckmarkShown() const { return checkmark.GetComponent<Image>()->IsEnabled(); }
};

TEST(Toggle, AClickFlipsItTellsTheListenersAndShowsTheCheckmark) {
    ToggleScene s;
    s.host.Step();
    EXPECT_FALSE(s.toggle.IsOn());
    EXPECT_FALSE(s.CheckmarkShown());
    s.host.Tap(UiScene::CanvasPoint(s.object));
    EXPECT_TRUE(s.toggle.IsOn());
    EXPECT_TRUE(s.CheckmarkShown());
    s.host.Tap(UiScene::CanvasPoint(s.object));
    EXPECT_FALSE(s.toggle.IsOn());
    EXPECT_EQ(s.changes, (std::vector<bool>{true, false}));
}

TEST(Toggle, OnlyARealChangeNotifiesAndWithoutNotifyStillShowsTheCheckmark) {
    ToggleScene s;
    s.toggle.SetIsOn(false); // unchanged
    // Turns it on silently, so the SetIsOn(true) below finds nothing to change.
    s.toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(s.CheckmarkShown());
    s.toggle.SetIsOn(true); // unchanged again
    EXPECT_TRUE(s.changes.empty());
    s.toggle.SetIsOn(false);
    // One entry for four calls: two changed nothing and one was silent.
    EXPECT_EQ(s.changes, (std::vector<bool>{false}));
    EXPECT_FALSE(s.CheckmarkShown());
}

TEST(Toggle, NotInteractableIgnoresClicksButCodeStillSetsIt) {
    ToggleScene s;
    // Blocks the pointer, not SetIsOn, which still notifies.
    s.toggle.SetInteractable(false);
    s.host.Tap(UiScene::CanvasPoint(s.object));
    EXPECT_FALSE(s.toggle.IsOn());
    s.toggle.SetIsOn(true);
    EXPECT_EQ(s.changes, (std::vector<bool>{true}));
}

} // namespace
} // namespace hex::testing
