/*
 * Drives a button with simulated pointer input and checks when it clicks, how it tints its image
 * and what its listeners may do in the middle of a click. The scene's host sends presses, moves
 * and taps and steps the frames; results are read from counters that the listeners raise, or from
 * the image's colour. ButtonScene supplies a button with a counting listener, while the two Row
 * types serve the test of copied bindings. Several tests depend on listeners running in the order
 * they were added.
 */
#include "platform/engine/ui/Button.h"

#include "engine/ui/UiScene.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

// Member order matters: the button is added to the object declared above it, and clicks is set to
// zero before the constructor body registers the listener. That listener holds this, so a
// ButtonScene must stay where it was built.
struct ButtonScene : UiScene {
    GameObject& object = Panel("Button", canvas.GetTransform(), {200, 100});
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    ButtonScene() {
        button.onClick.AddListener([this] { ++clicks; });
    }
    Vector2 Centre() const { return CanvasPoint(object); }
};

struct PressCase {
    const char* name;
    Vector2 press, release; // offsets from the button's centre
    int clicks;
};

// The button is 200 x 100, so offsets up to 100 sideways and 50 up or down are on it: {-50, 0} and
// {60, 20} are inside, 300 is well outside.
TEST(Button, ClicksOnlyWhenThePressBeginsAndEndsOnIt) {
    const PressCase cases[] = {
        {"tap", {0, 0}, {0, 0}, 1},
        {"small move inside", {-50, 0}, {60, 20}, 1},
        {"released outside", {0, 0}, {300, 0}, 0},
        {"pressed outside", {300, 0}, {0, 0}, 0},
    };
    for (const PressCase& c : cases) {
        // A new scene for each case, so clicks starts at zero and no press carries over.
        ButtonScene s;
        s.host.Press(s.Centre() + c.press);
        s.host.Step();
        s.host.MoveTo(s.Centre() + c.release);
        s.host.Step();
        s.host.Release();
        s.host.Step();
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
    }
}

// One block is lifted before the other is set, so each is tested alone. The last tap proves that
// the point does hit the button and that the earlier zeros came from the blocks.
TEST(Button, NoClickWhenNotInteractableOrItsGroupIsNot) {
    ButtonScene s;
    s.button.SetInteractable(false);
    s.host.Tap(s.Centre());
    EXPECT_EQ(s.clicks, 0);
    s.button.SetInteractable(true);
    auto& group = s.canvas.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    s.host.Tap(s.Centre());
    EXPECT_EQ(s.clicks, 0);
    group.interactable = true;
    s.host.Tap(s.Centre());
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, NoClickWhenThePressTurnsIntoADragOfTheScrollViewAboveIt) {
    UiScene s;
    GameObject& view = s.Panel("View", s.canvas.GetTransform(), {400, 400});
    GameObject& content = s.Box("Content", view.GetTransform(), {400, 1000});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    GameObject& object = s.Panel("Button", content.GetTransform(), {200, 100});
    int clicks = 0;
    object.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    s.host.Drag(UiScene::CanvasPoint(object), UiScene::CanvasPoint(object) + Vector2{0, 40}, 4);
    EXPECT_EQ(clicks, 0);
    s.host.StepSeconds(1);
    // The point is worked out again because the drag may have moved the content, and the button
    // with it.
    s.host.Tap(UiScene::CanvasPoint(object));
    EXPECT_EQ(clicks, 1);
}

TEST(Button, TintsItsImageWhileHeldAndRestoresItOnRelease) {
    ButtonScene s;
    Image& image = *s.object.GetComponent<Image>();
    image.color = {1, 0.5f, 0.25f, 1};
    s.button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    s.host.Press(s.Centre());
    s.host.Step();
    // The tint multiplies channel by channel: 1, 0.5 and 0.25 times 0.5 give 0.5, 0.25 and 0.125.
    // These are exact binary fractions, so no rounding gets in the way.
    EXPECT_EQ(image.color, (Color{0.5f, 0.25f, 0.125f, 1}));
    s.host.MoveTo(s.Centre() + Vector2{400, 0}); // released elsewhere: still untinted after
    s.host.Step();
    s.host.Release();
    s.host.Step();
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0.25f, 1}));

    s.button.SetInteractable(false);
    // No frame is stepped in between: the tint must change inside SetInteractable. The image's own
    // alpha is 1, so the product is the disabled alpha itself.
    EXPECT_EQ(image.color.a, s.button.disabledColor.a);
    s.button.SetInteractable(true);
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0.25f, 1}));
}

TEST(Button, ListenersChangedDuringAClickTakeEffectFromTheNextOne) {
    ButtonScene s;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in once the second listener exists.
    engine::Listeners<>::Id second = 0;
    s.button.onClick.RemoveAllListeners();
    s.button.onClick.AddListener([&] {
        calls.push_back("first");
        s.button.onClick.RemoveListener(second);
        s.button.onClick.AddListener([&] { calls.push_back("added"); });
    });
    second = s.button.onClick.AddListener([&] { calls.push_back("second"); });
    s.host.Tap(s.Centre());
    // A removal counts at once, so "second" is skipped although its turn had not come yet. An
    // addition waits, so "added" is not heard in this click.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    s.host.Tap(s.Centre());
    // The first listener adds another "added" on this tap too, but that one waits again; the
    // single entry comes from the copy added on the first tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(s.button.onClick.RemoveListener(second));
}

TEST(Button, AListenerMayRemoveItselfOrDestroyTheButton) {
    ButtonScene s;
    engine::Listeners<>::Id self = 0;
    int selfCalls = 0;
    // The count is raised before the removal, so the lambda touches none of its captures once it
    // has taken itself off the list.
    self = s.button.onClick.AddListener([&] {
        ++selfCalls;
        s.button.onClick.RemoveListener(self);
    });
    s.host.Tap(s.Centre());
    s.host.Tap(s.Centre());
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(s.clicks, 2);

    // Deferred: the rest of this click still runs, the object is gone after the frame.
    engine::Handle<GameObject> handle(&s.object);
    int after = 0;
    s.button.onClick.AddListener([&] { s.GetScene().Destroy(s.object); });
    s.button.onClick.AddListener([&] { ++after; });
    s.host.Tap(s.Centre());
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle);
}

TEST(Button, AListenerMayClearTheSceneUnderTheClick) {
    ButtonScene s;
    int after = 0;
    // Unlike Destroy in the test before, Clear takes effect during the click. From here on
    // s.object and s.button refer to objects that are gone; clicks can still be read because it
    // belongs to the fixture.
    s.button.onClick.AddListener([&] { s.GetScene().Clear(); });
    s.button.onClick.AddListener([&] { ++after; });
    s.host.Tap(s.Centre());
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(after, 0); // the button went away mid-click: nothing of it runs after
    EXPECT_EQ(s.host.Find("Button"), nullptr);
}

// A row template bound to its own handler, as a layout does; every copy answers for itself.
// The binding names the base's virtual handler, which the row overrides.
struct Row : engine::Cloneable<Row> {
    int clicks = 0;
    virtual void OnClick() { ++clicks; }
};
// Adds 10 where the base adds 1, so the total shows which handler ran.
struct LockedRow : engine::Cloneable<LockedRow, Row> {
    void OnClick() override { clicks += 10; }
};

TEST(Button, InstantiateCopiesLayoutBindingsOntoTheCopyButNotRunTimeListeners) {
    UiScene s;
    // The original sits at y 300 and the copy at -300. Each is 100 tall, so a tap on one cannot
    // hit the other.
    GameObject& original = s.Panel("Row", s.canvas.GetTransform(), {200, 100}, {0, 300});
    Row& originalRow = original.AddComponent<LockedRow>();
    Button& originalButton = original.AddComponent<Button>();
    originalButton.onClick.AddPersistentListener(originalRow, &Row::OnClick);
    int runTime = 0;
    originalButton.onClick.AddListener([&] { ++runTime; });

    GameObject& copy = s.GetScene().Instantiate(original, &s.canvas.GetTransform());
    copy.Rect().anchoredPosition = {0, -300};
    Button& copyButton = *copy.GetComponent<Button>();
    copyButton.onClick.RemoveAllListeners(); // the layout's binding stays
    s.host.Tap(UiScene::CanvasPoint(copy));
    // One call of the override on the copy's own row gives 10. A binding still aimed at the
    // original would have raised originalRow.clicks instead.
    EXPECT_EQ(copy.GetComponent<Row>()->clicks, 10);
    EXPECT_EQ(originalRow.clicks, 0);
    EXPECT_EQ(runTime, 0);
    EXPECT_EQ(copyButton.onClick.Count(), 1);

    s.host.Tap(UiScene::CanvasPoint(original));
    EXPECT_EQ(originalRow.clicks, 10);
    EXPECT_EQ(runTime, 1);
}

} // namespace
} // namespace hex::testing
