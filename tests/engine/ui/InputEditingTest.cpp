/*
 * Feeds raw events to an Input object, with no scene around it, and checks what each frame then
 * reports. Events collect until BeginFrame, which publishes them for one frame and drops what the
 * frame before had shown, so each test calls it between sending and reading.
 */
#include "platform/engine/input/Input.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(InputEditing, TypedTextAndTheWheelLastOneFrame) {
    Input input;
    input.OnTextInput("h\u00e9");
    input.OnTextInput("llo");
    input.OnMouseWheel({0, 1});
    input.OnMouseWheel({0.5f, 2});
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "h\u00e9llo");
    // Wheel steps within a frame add up by axis: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(input.WheelDelta(), (Vector2{0.5f, 3}));
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");
    EXPECT_EQ(input.WheelDelta(), (Vector2{}));
}

TEST(InputEditing, AHeldKeyRepeatsForEditingButGoesDownOnce) {
    Input input;
    input.OnKey(Key::Backspace, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Backspace));
    EXPECT_TRUE(input.GetKeyDownOrRepeat(Key::Backspace));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDownOrRepeat(Key::Backspace));
    // The third argument marks a repeat of a key that is already down. GetKeyDownOrRepeat reports
    // it, GetKeyDown does not.
    input.OnKey(Key::Backspace, true, true);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Backspace));
    EXPECT_TRUE(input.GetKeyDownOrRepeat(Key::Backspace));
    EXPECT_TRUE(input.GetKey(Key::Backspace));
}

TEST(InputEditing, ModifiersAreTheHeldShiftAndControlKeys) {
    Input input;
    input.OnKey(Key::Shift, true);
    input.OnKey(Key::Control, true);
    input.BeginFrame();
    EXPECT_TRUE(input.ShiftHeld());
    EXPECT_TRUE(input.ControlHeld());
    input.OnKey(Key::Shift, false);
    input.BeginFrame();
    EXPECT_FALSE(input.ShiftHeld());
    EXPECT_TRUE(input.ControlHeld());
}

TEST(InputEditing, TextTypedAfterAQuickTapWaitsWithTheRelease) {
    // Events keep their order: text typed after a tap's release arrives with that release.
    Input input;
    // Press and release both come before one BeginFrame. The release is held back a frame so that
    // the press can be seen, and the text behind it waits too.
    input.OnMouseButton(0, true, {5, 5});
    input.OnMouseButton(0, false, {5, 5});
    input.OnTextInput("a");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.TypedText(), "a");
}

} // namespace
} // namespace hex::engine
