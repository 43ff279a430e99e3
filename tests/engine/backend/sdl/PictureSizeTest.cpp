/*
 * Compares the picture size that ReadPictureSize takes from the start of a file with the size a
 * full decode gives. Where it gives an answer, the answer has to match the decoder exactly; where
 * it gives none, SpriteLibrary falls back on decoding. The checks run over the real assets, over
 * small SVG files written for the purpose, and over a PNG and files that are not pictures.
 */
#include "platform/engine/render/PictureSize.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

// The size SDL_image gives the picture when it decodes it in full.
std::optional<Vector2> DecodedSize(const std::filesystem::path& file) {
    std::optional<PixelImage> picture = LoadPixelImage(file.string());
    if (!picture)
        return std::nullopt;
    return Vector2{static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

TEST(PictureSizeTest, PictureSize_EverySpriteOfTheGameReadsAsItDecodes) {
    int pictures = 0;
    // Walks all subfolders, so a newly added asset is covered without a change here.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(HEX_DEFAULT_ASSETS_DIR)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".svg" && extension != ".png")
            continue;
        ++pictures;
        std::optional<Vector2> read = ReadPictureSize(entry.path());
        ASSERT_TRUE(read.has_value()) << entry.path();
        // A picture that cannot be decoded gives nullopt, which equals no size, so it fails here
        // as well.
        EXPECT_EQ(*read, DecodedSize(entry.path())) << entry.path();
    }
    // Without this, an empty asset folder would pass.
    EXPECT_GT(pictures, 0);
}

TEST(PictureSizeTest, PictureSize_RootElementFormsMatchTheRasteriser) {
    struct Case {
        const char* svg;
        bool read; // false: left to decoding
    };
    // stroke-width stands before width in one case, so a search for the bare word would read 3
    // instead of 50. The svgfoo case checks that the element name is matched whole and not just by
    // its beginning.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="106" height="96"/>)", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40px" height='30px'/>)", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.2" height="7.5"/>)", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48"/>)", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="5,5,20,10" height="30"/>)", true},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n<svg\n  "
         "xmlns=\"http://www.w3.org/2000/svg\"\n"
         "  stroke-width=\"3\"\n  width = \"50\"\n  height=\"25\">\n</svg>",
         true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="10mm"/>)", false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 8 8"/>)",
         false},
        {R"(<svgfoo width="10" height="10"/>)", false},
    };
    testing::TempAssets assets;
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "sprites/UI/case" + std::to_string(n++) + ".svg";
        assets.Write(name, c.svg);
        std::optional<Vector2> read = ReadPictureSize(assets.PathOf(name));
        EXPECT_EQ(read.has_value(), c.read) << c.svg;
        // Only sizes that were read are compared; the other cases are settled by the check above.
        if (read) {
            EXPECT_EQ(read, DecodedSize(assets.PathOf(name))) << c.svg;
        }
    }
    // What the header leaves open the library still sizes, by decoding.
    SpriteLibrary library(assets.Dir());
    // case6 is the seventh entry of the table, the one in millimetres, since numbering starts at
    // 0. Putting a case before it changes this name.
    const Sprite* millimetres = library.Get("UI", "case6");
    ASSERT_NE(millimetres, nullptr);
    EXPECT_EQ(millimetres->size, DecodedSize(assets.PathOf("sprites/UI/case6.svg")));
}

TEST(PictureSizeTest, PictureSize_PngHeaderAndFilesThatAreNotPictures) {
    testing::TempAssets assets;
    SpriteLibrary library(assets.Dir());
    std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(library);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    renderer->EndFrame();
    // The renderer's own screenshot supplies a valid PNG of known size.
    ASSERT_TRUE(renderer->SaveScreenshot(assets.PathOf("photo.png")));
    EXPECT_EQ(ReadPictureSize(assets.PathOf("photo.png")), Vector2(720, 1280));
    // Just the first four bytes of the PNG signature, so the file ends before any size.
    assets.Write("short.png", "\x89PNG");
    assets.Write("text.svg", "no markup here");
    for (const char* file : {"short.png", "text.svg", "missing.svg"})
        EXPECT_FALSE(ReadPictureSize(assets.PathOf(file)).has_value()) << file;
}

} // namespace
} // namespace hex::engine
