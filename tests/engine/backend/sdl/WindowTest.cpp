#include "platform/engine/backend/sdl/Window.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/render/DrawList.h"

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
    for (Case c : {Case{450, 800}, Case{1280, 720}, Case{720, 1280}, Case{1000, 1000}}) {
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

// A frame of the game's own sprites: upright, scaled, turned, tinted, clipped, with text.
DrawList GameFrame(SpriteLibrary& sprites) {
    DrawList frame;
    frame.BeginFrame({0.05f, 0.06f, 0.10f, 1});
    frame.DrawSprite(*sprites.Get("UI", "g_screen_bg"), MakeQuad({0, 0, 720, 1280}, Affine2{}),
                     Color::White());
    const Sprite& cell = *sprites.Get("UI", "g_block_border_medium");
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<float>(i);
        Affine2 place =
            Affine2::Trs({60 + 100 * k, 500}, k * 20, {0.5f + 0.2f * k, 0.5f + 0.2f * k});
        frame.DrawSprite(cell, MakeQuad({-53, -48, 106, 96}, place), {1, 0.4f + 0.1f * k, 0.3f, 1});
    }
    const Rect clip{100, 900, 300, 60};
    frame.SetClip(&clip);
    frame.DrawSprite(cell, MakeQuad({80, 880, 212, 192}, Affine2{}), Color::White());
    frame.SetClip(nullptr);
    frame.DrawText(1, "Level 12", {}, MakeQuad({160, 1100, 400, 80}, Affine2{}), Color::White());
    frame.EndFrame();
    return frame;
}

TEST_F(WindowTest, Window_ScreenshotIsTheSameFromEveryWindowSize) {
    SpriteLibrary game(HEX_DEFAULT_ASSETS_DIR);
    DrawList frame = GameFrame(game);
    std::unique_ptr<Renderer> offscreen = CreateOffscreenRenderer(game);
    ASSERT_NE(offscreen, nullptr);
    frame.Replay(*offscreen);
    ASSERT_TRUE(offscreen->SaveScreenshot(assets.PathOf("offscreen.png")));
    std::optional<PixelImage> expected = LoadPixelImage(assets.PathOf("offscreen.png"));
    ASSERT_TRUE(expected.has_value());

    WindowOptions options;
    options.vsync = false;
    options.softwareRendering = true;
    for (auto [width, height] : {std::pair{450, 800}, std::pair{1000, 1000}, std::pair{300, 900}}) {
        options.width = width;
        options.height = height;
        auto window = Window::Create(options, game);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        frame.Replay(window->GetRenderer()); // at the window's pixels first
        std::string path = assets.PathOf("window.png");
        ASSERT_TRUE(window->GetRenderer().SaveScreenshot(path));
        std::optional<PixelImage> shot = LoadPixelImage(path);
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(shot->rgba == expected->rgba) << width << "x" << height;
    }
}

TEST_F(WindowTest, Window_SpriteWhoseSizeChangesIsRasterisedOnceTheSizeHolds) {
    assets.WriteSolidSvg("sprites/UI/red.svg", 100, 100, "#ff0000");
    auto window = Open(720, 1280); // a pixel a canvas unit
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    Renderer& renderer = window->GetRenderer();
    const Sprite& red = *library.Get("UI", "red");
    auto frame = [&](float size) {
        renderer.BeginFrame({0, 0, 0, 1});
        renderer.DrawSprite(red, MakeQuad({0, 0, size, size}, Affine2{}), Color::White());
        renderer.EndFrame();
    };
    frame(100);
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 1);
    Input input;
    window->PumpEvents(input); // the window's own first events
    frame(100);
    EXPECT_FALSE(renderer.NeedsRedraw());
    frame(104); // drawn from the 100 px pixels for now
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 1);
    EXPECT_TRUE(renderer.NeedsRedraw());
    frame(104); // the size held: its own pixels
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 2);
    EXPECT_FALSE(renderer.NeedsRedraw());
    frame(400); // too far from any size it has
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 3);
}

} // namespace
} // namespace hex::engine
