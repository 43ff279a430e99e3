#include "platform/engine/backend/sdl/SpritePixelCache.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/Window.h"
#include "platform/engine/render/DrawList.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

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
    std::pair<PixelImage, RenderStats> DrawOnce(int width = 360, int height = 640) {
        WindowOptions options;
        options.width = width;
        options.height = height;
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

// A 450 x 768 window shows the canvas at 432 x 768, which the rasteriser makes 433 pixels
// wide: the entry is still found by the size the window asks for.
TEST_F(SpritePixelCacheTest, PixelCache_SizeRoundedUpByTheRasteriserIsFoundAgain) {
    auto [first, firstStats] = DrawOnce(450, 768);
    if (first.width == 0)
        GTEST_SKIP() << "no video driver";
    EXPECT_EQ(firstStats.spriteRasterisations, 2);
    auto [second, secondStats] = DrawOnce(450, 768);
    EXPECT_EQ(secondStats.spriteRasterisations, 0);
    EXPECT_TRUE(second.rgba == first.rgba);
}

// The window icon comes from the same kept pixels, so a start sets it without rasterising.
TEST_F(SpritePixelCacheTest, PixelCache_WindowIconIsSetFromTheKeptPixels) {
    for (int start = 0; start < 2; ++start) {
        WindowOptions options;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        options.spriteCache = cacheFolder;
        auto window = Window::Create(options, library);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        window->SetIcon(*library.Get("UI", "big"));
        EXPECT_EQ(window->GetRenderer().Stats().spriteRasterisations, start == 0 ? 1 : 0);
    }
    EXPECT_EQ(Entries(), 1);
}

// The first pixel of a kept entry, or none on a miss.
std::optional<std::uint32_t> KeptPixel(SpritePixelCache& cache, const char* svg, int width,
                                       std::uint32_t tint) {
    MappedFile file;
    SDL_Surface* kept = cache.Load(svg, width, 10, tint, file);
    if (kept == nullptr)
        return std::nullopt;
    std::uint32_t pixel = static_cast<const std::uint32_t*>(kept->pixels)[0];
    SDL_FreeSurface(kept);
    return pixel;
}

// The folder stays under its byte bound: the least recently stored or read entries go, and
// a cache made later (the next start) sees what is left.
TEST_F(SpritePixelCacheTest, PixelCache_LeastRecentlyUsedGoOverTheBound) {
    const std::uintmax_t entryBytes = 12 + 10 * 10 * 4;
    auto pixels = [](std::uint32_t colour) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, colour);
        return surface;
    };
    SDL_Surface* red = pixels(0xFFFF0000);
    SDL_Surface* green = pixels(0xFF00FF00);
    {
        SpritePixelCache cache(cacheFolder, 2 * entryBytes);
        cache.Store("<svg a/>", 10, 10, 0xFFFFFF, red);
        cache.Store("<svg b/>", 10, 10, 0xFFFFFF, green);
        EXPECT_EQ(KeptPixel(cache, "<svg a/>", 10, 0xFFFFFF), 0xFFFF0000u); // a is used again
        cache.Store("<svg c/>", 10, 10, 0xFFFFFF, green);
        EXPECT_EQ(Entries(), 2);
    }
    SpritePixelCache next(cacheFolder, 2 * entryBytes);
    EXPECT_EQ(KeptPixel(next, "<svg a/>", 10, 0xFFFFFF), 0xFFFF0000u);
    EXPECT_EQ(KeptPixel(next, "<svg b/>", 10, 0xFFFFFF), std::nullopt);
    EXPECT_EQ(KeptPixel(next, "<svg a/>", 10, 0x00FF00), std::nullopt); // another tint
    EXPECT_EQ(KeptPixel(next, "<svg a/>", 12, 0xFFFFFF), std::nullopt); // another size
    next.Store("<svg d/>", 10, 10, 0xFFFFFF, red);
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(KeptPixel(next, "<svg d/>", 10, 0xFFFFFF), 0xFFFF0000u);
    SDL_FreeSurface(red);
    SDL_FreeSurface(green);
}

} // namespace
} // namespace hex::engine
