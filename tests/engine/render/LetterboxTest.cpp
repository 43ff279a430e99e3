/*
 * Checks how a canvas of 720 x 1280 is fitted into windows of other shapes. The expected numbers
 * follow from one rule: the scale is the smaller of width / 720 and height / 1280, and the space
 * left over is split evenly into two bars. Points are mapped from screen to canvas and back with
 * that scale and offset, and the canvas rectangle is also checked in whole pixels.
 */
#include "platform/engine/Letterbox.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Letterbox, Letterbox_MapsScreenAndCanvasBothWays) {
    struct Case {
        const char* name;
        Vector2 window;
        float scale;
        Vector2 offset;
        Vector2 screen; // a screen point and the canvas point under it
        Vector2 canvas;
    };
    // For 1280 x 720 the scale is 720 / 1280 = 0.5625, the canvas is 405 wide and the offset is
    // (1280 - 405) / 2 = 437.5. A point in a bar is not clamped: screen x 0 gives (0 - 437.5) /
    // 0.5625 = -777.7778.
    const Case cases[] = {
        {"reference", {720, 1280}, 1.0f, {0, 0}, {100, 200}, {100, 200}},
        {"default window", {450, 800}, 0.625f, {0, 0}, {225, 400}, {360, 640}},
        {"default window corner", {450, 800}, 0.625f, {0, 0}, {450, 800}, {720, 1280}},
        {"landscape, side bars", {1280, 720}, 0.5625f, {437.5f, 0}, {437.5f, 0}, {0, 0}},
        {"landscape centre", {1280, 720}, 0.5625f, {437.5f, 0}, {640, 360}, {360, 640}},
        {"landscape left bar", {1280, 720}, 0.5625f, {437.5f, 0}, {0, 0}, {-777.7778f, 0}},
        {"square", {1000, 1000}, 0.78125f, {218.75f, 0}, {500, 500}, {360, 640}},
        {"square top edge", {1000, 1000}, 0.78125f, {218.75f, 0}, {781.25f, 1000}, {720, 1280}},
        {"tall, bars above and below", {720, 1680}, 1.0f, {0, 200}, {0, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        Letterbox letterbox(c.window);
        EXPECT_FLOAT_EQ(letterbox.Scale(), c.scale) << c.name;
        ExpectNear(letterbox.Offset(), c.offset, c.name);
        ExpectNear(letterbox.ScreenToCanvas(c.screen), c.canvas, c.name);
        ExpectNear(letterbox.CanvasToScreen(c.canvas), c.screen, c.name);
    }
}

TEST(Letterbox, Letterbox_PixelRectIsTheCanvasOnWholePixels) {
    struct Case {
        Vector2 window;
        Rect expected;
    };
    // Position and size are rounded separately, halves upwards. The square window has an offset of
    // 218.75 and a width of 562.5, which become 219 and 563; rounding the far edge 781.25 instead
    // would give a width of 562.
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},
        {{450, 800}, {0, 0, 450, 800}},
        {{1280, 720}, {438, 0, 405, 720}},
        {{1000, 1000}, {219, 0, 563, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox(c.window).PixelRect(), c.expected);
}

TEST(Letterbox, Letterbox_MinimisedWindowStaysFinite) {
    // A window of no size would give a scale of 0, and mapping (0, 0) back would divide 0 by 0.
    // The result has to be finite, whatever its value.
    Letterbox letterbox({0, 0});
    Vector2 canvas = letterbox.ScreenToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(canvas.x) && std::isfinite(canvas.y));
}

} // namespace
} // namespace hex::engine
