// A frame is drawn only when its picture changed, and every visible change is drawn on the
// very next frame.
#include "engine/render/RecordingRenderer.h"
#include "platform/engine/motion/Routine.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/motion/Tweening.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/TestHost.h"

#include <functional>
#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;

// Builds a canvas with an image, a label and a button and takes the first frame in the
// constructor, so a test starts from a picture already drawn. Members initialise in declaration
// order: host comes first because the objects are created in its scene, and canvas comes before
// the three children that take its transform as their parent.
struct StillScene {
    TestHost host;
    RecordingRenderer renderer;
    engine::Sprite cellSprite{"UI", "cell", "", {100, 100}, 0};
    engine::Sprite starSprite{"UI", "star", "", {100, 100}, 1};
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    GameObject& cell = host.GetScene().CreateGameObject("Cell", &canvas.GetTransform());
    GameObject& label = host.GetScene().CreateGameObject("Label", &canvas.GetTransform());
    GameObject& button = host.GetScene().CreateGameObject("Button", &canvas.GetTransform());
    engine::Image& image = cell.AddComponent<engine::Image>();
    engine::Text& text = label.AddComponent<engine::Text>();
    engine::CanvasGroup& group = cell.AddComponent<engine::CanvasGroup>();

    StillScene() {
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        cell.Rect().SetSize({100, 100});
        image.sprite = &cellSprite;
        label.Rect().SetSize({300, 60});
        label.Rect().anchoredPosition = {0, 300};
        text.text = "Level 1";
        button.Rect().SetSize({200, 80});
        button.Rect().anchoredPosition = {0, -400};
        button.AddComponent<engine::Image>().sprite = &starSprite;
        button.AddComponent<engine::Button>();
        host.GetEngine().SetRenderer(&renderer);
        host.Step(); // the first frame is always drawn
    }
    // The renderer is destroyed before host, since members go in reverse order, so the engine has
    // to let go of the pointer first.
    ~StillScene() { host.GetEngine().SetRenderer(nullptr); }

    // Frames drawn by the next `count` steps.
    int DrawnIn(int count) {
        // Counting from the present total leaves out the frames drawn by the constructor and by
        // earlier checks.
        int before = renderer.frames;
        host.Step(count);
        return renderer.frames - before;
    }
};

TEST(FrameDraw, StillSceneDrawsNoFrameAfterTheFirst) {
    StillScene s;
    EXPECT_EQ(s.renderer.frames, 1);
    EXPECT_EQ(s.DrawnIn(30), 0);
    // FrameDrawn speaks of the latest step, here the last of the thirty.
    EXPECT_FALSE(s.host.GetEngine().FrameDrawn());
    // Writing the same values again changes nothing on screen.
    s.text.text = "Level 1";
    s.image.color = engine::Color::White();
    s.cell.Rect().anchoredPosition = {0, 0};
    EXPECT_EQ(s.DrawnIn(5), 0);
}

TEST(FrameDraw, EveryVisibleChangeDrawsExactlyTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
    };
    const Case cases[] = {
        {"move",
         [](StillScene& s) {
             s.cell.Rect().anchoredPosition = {12, 0};
         }},
        {"scale",
         [](StillScene& s) {
             s.cell.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
         }},
        {"sprite", [](StillScene& s) { s.image.sprite = &s.starSprite; }},
        {"tint",
         [](StillScene& s) {
             s.image.color = {1, 0.5f, 0.5f, 1};
         }},
        {"group alpha", [](StillScene& s) { s.group.alpha = 0.5f; }},
        {"text", [](StillScene& s) { s.text.text = "Level 2"; }},
        {"text style", [](StillScene& s) { s.text.style.bold = true; }},
        {"hidden", [](StillScene& s) { s.cell.SetActive(false); }},
        {"new object",
         [](StillScene& s) {
             GameObject& extra =
                 s.host.GetScene().CreateGameObject("Extra", &s.canvas.GetTransform());
             extra.Rect().SetSize({10, 10});
             extra.AddComponent<engine::Image>().sprite = &s.cellSprite;
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps one change from masking another: after "hidden", say,
        // a tint on the cell would show nothing.
        StillScene s;
        c.change(s);
        EXPECT_EQ(s.DrawnIn(1), 1) << c.what;
        EXPECT_TRUE(s.host.GetEngine().FrameDrawn()) << c.what;
        // One frame uses the change up; a state that stayed marked as changed would draw again
        // here.
        EXPECT_EQ(s.DrawnIn(5), 0) << c.what;
    }
}

TEST(FrameDraw, TweenDrawsEachOfItsStepsAndStopsWithIt) {
    StillScene s;
    // 0.25 s at 60 frames a second: the cell moves on each of 15 frames, then rests.
    engine::Tweening::LocalMoveX(s.cell.GetTransform(), 2, 0.25f);
    EXPECT_EQ(s.DrawnIn(15), 15);
    EXPECT_EQ(s.DrawnIn(10), 0);
}

// The coroutine holds text by reference across the wait, so the component has to live until the
// half second is over.
engine::Routine ShowLater(engine::Text& text) {
    co_await engine::WaitForSeconds(0.5f);
    text.text = "Well done";
}

TEST(FrameDraw, RoutineChangeIsDrawnOnTheFrameItHappens) {
    StillScene s;
    s.host.GetEngine().GetRoutines().Start(s.text, ShowLater(s.text));
    // -1 stands for "not drawn yet", which lets the loop catch a second drawn frame.
    int drawnAt = -1;
    for (int frame = 0; frame < 60; ++frame) {
        s.host.Step();
        if (s.host.GetEngine().FrameDrawn()) {
            EXPECT_EQ(drawnAt, -1) << "drawn twice";
            drawnAt = frame;
            // The renderer keeps the latest frame's calls in drawing order: 0 is the cell, 1 the
            // label, 2 the button.
            EXPECT_EQ(s.renderer.calls[1].what, "Well done");
        }
    }
    // 0.5 s at 60 steps a second is 30; one frame either way leaves room for rounding and for
    // where the wait starts counting.
    EXPECT_NEAR(drawnAt, 30, 1);
}

TEST(FrameDraw, PressingAButtonDrawsItsTintThenItsRelease) {
    StillScene s;
    // The canvas centre is 360, 640 and the button sits 400 below it, so its centre is 360, 240.
    const engine::Vector2 onButton{360, 240};
    s.host.Press(onButton);
    EXPECT_EQ(s.DrawnIn(1), 1); // pressed tint
    EXPECT_EQ(s.DrawnIn(3), 0);
    s.host.MoveTo(onButton + engine::Vector2{5, 0}); // a pointer moving over a still picture
    // x 365 is still inside the button, which spans 260 to 460, so its state and tint stay as they
    // were.
    EXPECT_EQ(s.DrawnIn(1), 0);
    s.host.Release();
    EXPECT_EQ(s.DrawnIn(1), 1); // tint taken off
    EXPECT_EQ(s.DrawnIn(3), 0);
}

TEST(FrameDraw, AChangeWhereNothingShowsDrawsNoFrame) {
    StillScene s;
    // Off the canvas (a dialog slid away, pieces flown out): the picture stays as it is.
    s.cell.Rect().anchoredPosition = {0, 2000};
    // The cell's centre goes to y 640 + 2000 = 2640, far above the canvas top at 1280. One frame
    // is still needed to wipe it from its old place.
    EXPECT_EQ(s.DrawnIn(1), 1) << "leaving the canvas is a change";
    for (float y : {2100.0f, 2300.0f}) {
        s.cell.Rect().anchoredPosition = {0, y};
        EXPECT_EQ(s.DrawnIn(1), 0);
    }
    s.cell.Rect().anchoredPosition = {0, 0};
    EXPECT_EQ(s.DrawnIn(1), 1) << "and coming back";
}

TEST(FrameDraw, RendererThatLostItsPictureOrANewRendererGetsAFrame) {
    StillScene s;
    s.renderer.needsRedraw = true;
    // While the flag is up each step draws, even though the scene itself is still.
    EXPECT_EQ(s.DrawnIn(2), 2);
    s.renderer.needsRedraw = false;
    EXPECT_EQ(s.DrawnIn(2), 0);
    // Some sprites were drawn from another size's pixels: their place is drawn again.
    s.renderer.standIns = {10, 10, 100, 100};
    EXPECT_EQ(s.DrawnIn(1), 1);
    s.renderer.standIns = {};
    EXPECT_EQ(s.DrawnIn(2), 0);
    RecordingRenderer other;
    s.host.GetEngine().SetRenderer(&other);
    s.host.Step(3);
    // A renderer that has drawn nothing gets the whole picture once, three calls for cell, label
    // and button, and the other two steps add no frame.
    EXPECT_EQ(other.frames, 1);
    EXPECT_EQ(other.calls.size(), 3u);
    // The local renderer is destroyed before s, so the engine must stop pointing at it here.
    s.host.GetEngine().SetRenderer(&s.renderer);
}

} // namespace
} // namespace hex::testing
