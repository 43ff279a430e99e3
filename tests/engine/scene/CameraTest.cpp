/*
 * Checks the camera's conversions between screen, canvas and world. Screen points go through the
 * letterbox scale and offset to a canvas of 720 x 1280, and world points are canvas points
 * measured from its centre and divided by 100. The window size is set first, since the conversions
 * depend on it.
 */
#include "platform/engine/scene/Camera.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(Camera, LetterboxMapsScreenToCanvasToWorldAndBack) {
    struct Case {
        Vector2 window;
        Vector2 screen;
        Vector2 canvas;
    };
    const Case cases[] = {
        {{720, 1280}, {360, 640}, {360, 640}},
        {{450, 800}, {225, 400}, {360, 640}},
        {{450, 800}, {0, 0}, {0, 0}},
        // Landscape: bars left and right; the canvas is 405 pixels wide in the middle.
        {{1280, 720}, {437.5f, 0}, {0, 0}},
        {{1280, 720}, {842.5f, 720}, {720, 1280}},
        // Square: bars left and right.
        {{1000, 1000}, {500, 500}, {360, 640}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.SetWindowSize(c.window);
        Vector2 canvas = camera.ScreenToCanvas(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
        // Feeds the computed canvas point back in, so both directions have to agree with each
        // other as well as with the table.
        Vector2 back = camera.CanvasToScreen(canvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST(Camera, WorldIsCanvasOverAHundredAroundTheCentre) {
    Camera camera;
    camera.SetWindowSize({450, 800});
    // 150 * 0.625 = 93.75 pixels above the middle is canvas y 790, and (790 - 640) / 100 = 1.5.
    Vector3 world = camera.ScreenToWorldPoint({225, 400 + 150 * 0.625f, 0});
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_NEAR(world.y, 1.5f, 1e-4f); // 150 canvas units above the centre
    // The other way, 3.6 * 100 + 360 = 720 and 6.4 * 100 + 640 = 1280: the upper right corner of
    // the canvas and, with no bars, of the window.
    Vector2 screen = camera.WorldToScreenPoint({3.6f, 6.4f});
    EXPECT_NEAR(screen.x, 450, 1e-3f);
    EXPECT_NEAR(screen.y, 800, 1e-3f);
}

} // namespace
} // namespace hex::engine
