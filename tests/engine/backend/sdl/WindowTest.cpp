#include "platform/engine/backend/sdl/Window.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

// Runs on SDL's offscreen video driver (set for every test by CTest).
class WindowTest : public ::testing::Test {
protected:
    std::unique_ptr<Window> Open(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        // The GL drivers keep allocations past exit, which the leak checker would report.
        options.softwareRendering = true;
        return Window::Create(options, library);
    }

    // One frame: a blue canvas with a red lower-left quarter; then the screenshot.
    PixelImage DrawAndShoot(Window& window) {
        Renderer& renderer = window.GetRenderer();
        renderer.BeginFrame({0, 0, 1, 1});
        renderer.DrawRect(MakeQuad({0, 0, 360, 640}, Affine2{}), {1, 0, 0, 1});
        renderer.EndFrame();
        std::string path = assets.PathOf("window.png");
        EXPECT_TRUE(renderer.SaveScreenshot(path));
        std::optional<PixelImage> image = LoadPixelImage(path);
        return image ? std::move(*image) : PixelImage{};
    }

    testing::TempAssets assets;
    SpriteLibrary library{assets.Dir()};
};

::testing::AssertionResult IsColour(Color c, float r, float g, float b) {
    if (std::abs(c.r - r) < 0.02f && std::abs(c.g - g) < 0.02f && std::abs(c.b - b) < 0.02f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST_F(WindowTest, Window_ScreenshotIsTheCanvasAloneAtCanvasSize) {
    struct Case {
        int width, height;
    };
    // Tall, wide, the canvas's own shape and square; all within the offscreen driver's
    // 1024 x 768 display, to which a window is clamped.
    for (Case c : {Case{432, 768}, Case{1024, 576}, Case{405, 720}, Case{700, 700}}) {
        auto window = Open(c.width, c.height);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        EXPECT_EQ(window->WindowSize(),
                  Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
        Input input;
        EXPECT_TRUE(window->PumpEvents(input));
        PixelImage shot = DrawAndShoot(*window);
        ASSERT_EQ(shot.width, 720);
        ASSERT_EQ(shot.height, 1280);
        // No letterbox bar in the picture: every corner is canvas.
        EXPECT_TRUE(IsColour(shot.At(2, 2), 0, 0, 1)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(717, 1277), 0, 0, 1)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(2, 1277), 1, 0, 0)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(300, 700), 1, 0, 0)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(420, 700), 0, 0, 1)) << c.width << "x" << c.height;
    }
}

// A key as the desktop sends it: down, then up.
void PressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
}

TEST_F(WindowTest, Window_F11TwiceComesBackToTheSameWindowSize) {
    auto window = Open(500, 700);
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    Input input;
    window->PumpEvents(input);
    const WindowPlacement before = window->Placement();
    ASSERT_FALSE(before.fullscreen);

    PressKey(SDLK_F11);
    EXPECT_TRUE(window->PumpEvents(input));
    EXPECT_TRUE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().width, 500) << "the windowed size is kept while full screen";
    EXPECT_FALSE(input.GetKey(Key::F12)) << "F11 is the window's, not the game's";

    PressKey(SDLK_F11);
    EXPECT_TRUE(window->PumpEvents(input));
    EXPECT_EQ(window->Placement(), before);
    EXPECT_EQ(window->WindowSize(), Vector2(500, 700));
}

TEST_F(WindowTest, Window_CtrlQClosesAsTheCloseButtonDoes) {
    auto window = Open(450, 800);
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    Input input;
    PressKey(SDLK_q);
    EXPECT_TRUE(window->PumpEvents(input)) << "Q alone is only a letter";
    PressKey(SDLK_q, KMOD_LCTRL);
    EXPECT_FALSE(window->PumpEvents(input));
}

TEST(WindowPlacement, ClampToDisplays) {
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"fits: kept", {100, 50, 450, 800, true, false}, two, {100, 50, 450, 800, true, false}},
        {"on the second display", {2000, 10, 450, 800, true, true}, two,
         {2000, 10, 450, 800, true, true}},
        {"taller than its display: shortened",
         {2000, 0, 450, 1600, true, false}, two, {2000, 0, 450, 1024, true, false}},
        {"hanging over the edge: moved on",
         {1700, 500, 450, 800, true, false}, two, {1920, 224, 450, 800, true, false}},
        {"on a display that is gone: centred on the first",
         {4000, 100, 450, 800, true, false}, two, {4000, 100, 450, 800, false, false}},
        {"never positioned: sized for the first",
         {0, 0, 3000, 2000, false, false}, two, {0, 0, 1920, 1040, false, false}},
        {"no display known: kept", {-50, -50, 450, 800, true, false}, {},
         {-50, -50, 450, 800, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToDisplays(c.wanted, c.displays), c.expected) << c.what;
}

} // namespace
} // namespace hex::engine
