/*
 * Feeds events to Input by hand, with no window, and checks what a game would read from it frame
 * by frame. Events wait until BeginFrame, which applies them and fixes what the getters answer
 * until the next call. Going down, going up and a close request last one frame, while a held key
 * or button stays. When a press and what follows it arrive together, BeginFrame stops after the
 * press and leaves the rest, in order, for the next frame.
 */
#include "platform/engine/input/Input.h"

#include <functional>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(Input, MouseIsTheFirstTouchThroughItsWholePress) {
    Input input;
    input.OnMouseButton(0, true, {10, 20});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.OnMouseMove({30, 25});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{30, 25}));
    // Measured from where the touch was in the frame before: 30 - 10 and 25 - 20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{20, 5}));
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    // A frame without events: the touch stays, with its phase changed to tell that it did not
    // move.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.OnMouseButton(0, false, {30, 25});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1); // an ended touch is seen in its last frame
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // In the frame of the release the button already counts as up, though its touch can still be
    // read.
    EXPECT_FALSE(input.GetMouseButton(0));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(Input, AQuickClickWithinOneFrameIsSplitOverTwoFrames) {
    Input input;
    input.OnMouseButton(0, true, {5, 5});
    input.OnMouseButton(0, false, {5, 5});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // No event came in between: this frame applies the release left over from the first. Applied
    // together, the two would leave a game that polls the held state with no click to see.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// A flick whose press and first moves arrive in one frame: the press is seen where it was
// made, the moves in the next frame, for the mouse (as the first touch) and for a finger.
TEST(Input, MovesArrivingWithTheirPressWaitForTheNextFrame) {
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        Input input;
        // For the finger the mouse is kept out of the touches, so the one touch counted below can
        // only be the finger.
        input.SetMouseAsTouch(!finger);
        if (finger) {
            input.OnTouch(3, TouchPhase::Began, {10, 10});
            input.OnTouch(3, TouchPhase::Moved, {40, 10});
            input.OnTouch(3, TouchPhase::Moved, {90, 10});
        } else {
            input.OnMouseButton(0, true, {10, 10});
            input.OnMouseMove({40, 10});
            input.OnMouseMove({90, 10});
        }
        input.OnKey(Key::Escape, true); // later events keep their order
        input.BeginFrame();
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(input.GetTouch(0).position, (Vector2{10, 10}));
        // Escape was sent after the moves, so it waits behind them; letting it through now would
        // turn the order round.
        EXPECT_FALSE(input.BackKeyDown());
        if (!finger) {
            EXPECT_EQ(input.MousePosition(), (Vector2{10, 10}));
        }

        input.BeginFrame();
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(input.GetTouch(0).position, (Vector2{90, 10}));
        // Both moves fall in one frame and are added up: 90 - 10 = 80 since the last frame, not
        // the 50 between the two events.
        EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{80, 0}));
        EXPECT_TRUE(input.BackKeyDown());
    }
}

TEST(Input, BackKeyIsEscapeOrTheAndroidKeyForOneFrame) {
    for (Key key : {Key::Escape, Key::AndroidBack}) {
        Input input;
        input.OnKey(key, true);
        input.BeginFrame();
        EXPECT_TRUE(input.BackKeyDown());
        input.BeginFrame();
        EXPECT_FALSE(input.BackKeyDown()); // held, but not "went down" any more
        EXPECT_TRUE(input.GetKey(key));
    }
}

// The close button and Ctrl+Q: one request for one frame, to the first that takes it.
TEST(Input, TheCloseButtonOrControlQIsOneCloseRequest) {
    const auto controlQ = [](Input& input) {
        input.OnKey(Key::Control, true);
        input.OnKey(Key::Q, true);
        input.OnKey(Key::Q, true, true); // the system's repeat
    };
    // The two lambdas differ in type, so both are wrapped in std::function to stand in one list.
    for (const auto& ask : {std::function<void(Input&)>([](Input& input) {
                                input.OnCloseRequest();
                            }),
                            std::function<void(Input&)>(controlQ)}) {
        Input input;
        ask(input);
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDownOrRepeat(Key::Q)) << "no letter for the game";
        // Taking the request also clears it, so a second reader in the same frame gets none. The
        // repeated Q has not added another.
        EXPECT_TRUE(input.TakeCloseRequest());
        EXPECT_FALSE(input.TakeCloseRequest()) << "taken once";
        input.BeginFrame();
        EXPECT_FALSE(input.TakeCloseRequest()) << "for one frame";
    }
    Input input;
    input.OnKey(Key::Q, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Q));
    EXPECT_FALSE(input.TakeCloseRequest()) << "Q alone is only a letter";
}

TEST(Input, RealTouchesAreReportedBesideTheMouse) {
    Input input;
    input.SetMouseAsTouch(false);
    input.OnTouch(7, TouchPhase::Began, {1, 1});
    input.OnTouch(8, TouchPhase::Began, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // The index is the order of arrival; the id is the one the system gave the finger.
    EXPECT_EQ(input.GetTouch(1).fingerId, 8);
    input.OnTouch(7, TouchPhase::Ended, {1, 1});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    // The ended touch is dropped a frame after it was reported, and finger 8 is the one left.
    EXPECT_EQ(input.TouchCount(), 1);
}

} // namespace
} // namespace hex::engine
