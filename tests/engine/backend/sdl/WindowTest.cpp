#include "platform/engine/backend/sdl/Window.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"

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

} // namespace
} // namespace hex::engine
