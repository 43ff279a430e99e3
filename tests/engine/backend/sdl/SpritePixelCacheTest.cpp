#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/Window.h"
#include "platform/engine/render/DrawList.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

// A window keeps a large sprite's pixels in its cache folder; the next window (the next
// start) draws them without rasterising, and a damaged entry is only a miss.
class SpritePixelCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("sprites/UI/big.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">)"
                     R"(<rect width="720" height="640" fill="#ff0000"/>)"
                     R"(<rect y="640" width="720" height="640" fill="#0000ff"/></svg>)");
    }

    // One frame of the big sprite over the whole canvas; the window's screenshot and stats.
    std::pair<PixelImage, RenderStats> DrawOnce() {
        WindowOptions options;
        options.width = 360;
        options.height = 640;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        options.spriteCache = cacheFolder;
        auto window = Window::Create(options, library);
        if (window == nullptr)
            return {};
        DrawList frame;
        frame.BeginFrame({0, 0, 0, 1});
        frame.DrawSprite(*library.Get("UI", "big"), MakeQuad({0, 0, 720, 1280}, Affine2{}),
                         Color::White());
        frame.EndFrame();
        frame.Replay(window->GetRenderer());
        const std::string path = assets.PathOf("shot.png");
        EXPECT_TRUE(window->GetRenderer().SaveScreenshot(path));
        std::optional<PixelImage> shot = LoadPixelImage(path);
        return {shot ? std::move(*shot) : PixelImage{}, window->GetRenderer().Stats()};
    }

    int Entries() const {
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(cacheFolder, error))
            count += entry.path().extension() == ".px";
        return count;
    }

    testing::TempAssets assets;
    SpriteLibrary library{assets.Dir()};
    std::filesystem::path cacheFolder = std::filesystem::path(assets.Dir()) / "cache";
};

TEST_F(SpritePixelCacheTest, PixelCache_NextStartDrawsTheKeptPixels) {
    auto [first, firstStats] = DrawOnce();
    if (first.width == 0)
        GTEST_SKIP() << "no video driver";
    // The window's size and the screenshot's: two entries, both rasterised.
    EXPECT_EQ(firstStats.spriteRasterisations, 2);
    EXPECT_EQ(Entries(), 2);
    auto [second, secondStats] = DrawOnce();
    EXPECT_EQ(secondStats.spriteRasterisations, 0);
    EXPECT_TRUE(second.rgba == first.rgba);

    // Cut short or overwritten entries are misses: rasterised again and kept anew.
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder)) {
        std::filesystem::resize_file(entry.path(), n++ == 0 ? 7 : 1000);
    }
    auto [third, thirdStats] = DrawOnce();
    EXPECT_EQ(thirdStats.spriteRasterisations, 2);
    EXPECT_TRUE(third.rgba == first.rgba);
    auto [fourth, fourthStats] = DrawOnce();
    EXPECT_EQ(fourthStats.spriteRasterisations, 0);
}

} // namespace
} // namespace hex::engine
