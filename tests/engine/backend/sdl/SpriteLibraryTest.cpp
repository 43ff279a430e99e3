/*
 * Checks how SpriteLibrary turns names into pictures on disk: by sheet and name, by path under the
 * asset folder, and by full file path. A sprite that is found keeps its pointer for later lookups,
 * while names that are missing, inexact or lead out of the folder give null. Each test builds its
 * library over a temporary folder filled by the fixture, and LogCapture shows what was reported.
 */
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/services/Log.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.WriteSolidSvg("sprites/UI/cell.svg", 106, 96, "#ff0000");
        assets.WriteSolidSvg("sprites/UI/btn_play.svg", 200, 80, "#00ff00");
        assets.WriteSolidSvg("Ads/banner.svg", 640, 100, "#0000ff");
        // Lies directly in the asset folder, outside the sheets. Names with \"..\" in them would
        // reach it if they were simply joined to the sheet's path, so a null result shows that
        // they are refused.
        assets.WriteSolidSvg("secret.svg", 10, 10, "#000000");
    }

    testing::TempAssets assets;
};

TEST_F(SpriteLibraryTest, SpriteLibrary_FindsSheetSpriteByExactName) {
    SpriteLibrary library(assets.Dir());
    const Sprite* cell = library.Get("UI", "cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->sheet, "UI");
    EXPECT_EQ(cell->name, "cell");
    // The path holds the full file name with its extension, while name is kept without one.
    EXPECT_EQ(cell->path, assets.PathOf("sprites/UI/cell.svg"));
    EXPECT_EQ(cell->size, Vector2(106, 96));
}

TEST_F(SpriteLibraryTest, SpriteLibrary_SameSpriteSamePointerDistinctIds) {
    SpriteLibrary library(assets.Dir());
    const Sprite* cell = library.Get("UI", "cell");
    const Sprite* play = library.Get("UI", "btn_play");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(play, nullptr);
    // Callers may compare sprites by pointer, because asking again gives the same object.
    EXPECT_EQ(library.Get("UI", "cell"), cell);
    EXPECT_NE(cell->id, play->id);
    // Counts distinct sprites: three lookups of two names make 2.
    EXPECT_EQ(library.Count(), 2);
}

TEST_F(SpriteLibraryTest, SpriteLibrary_NullForNamesThatAreNotASprite) {
    struct Case {
        const char* sheet;
        const char* name;
    };
    const Case cases[] = {
        {"UI", ""},             // no sprite set
        {"UI", "missing"},      // not there
        {"UI", "Cell"},         // names are exact
        {"UI", "cell.svg"},     // the name carries no extension
        {"UI", "../../secret"}, // never outside the sheet
        {"..", "secret"},
        {"", "secret"},
        {"Other", "cell"}, // another sheet is another folder
    };
    SpriteLibrary library(assets.Dir());
    for (const Case& c : cases)
        EXPECT_EQ(library.Get(c.sheet, c.name), nullptr) << c.sheet << "/" << c.name;
    // Failed lookups leave no entry behind in the count.
    EXPECT_EQ(library.Count(), 0);
}

TEST_F(SpriteLibraryTest, SpriteLibrary_MissingSpriteLoggedOnce) {
    SpriteLibrary library(assets.Dir());
    LogCapture log;
    EXPECT_EQ(library.Get("UI", "missing"), nullptr);
    // The second miss has to be silent, or a sprite missing from a screen would fill the log with
    // a line per frame.
    EXPECT_EQ(library.Get("UI", "missing"), nullptr);
    int warnings = 0;
    for (const LogLine& line : log.Lines())
        if (line.text.find("UI/missing") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SpriteLibraryTest, SpriteLibrary_FindsByPathUnderAssets) {
    SpriteLibrary library(assets.Dir());
    const Sprite* banner = library.GetByPath("Ads/banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->path, assets.PathOf("Ads/banner.svg"));
    EXPECT_EQ(banner->size, Vector2(640, 100));
    EXPECT_EQ(library.GetByPath("Ads/banner"), banner);
    // secret.svg does exist where \"Ads/../secret\" leads, so that path is refused for its form
    // and not because the file is absent.
    for (const char* refused : {"", "Ads/missing", "../secret", "/secret", "Ads/../secret"})
        EXPECT_EQ(library.GetByPath(refused), nullptr) << refused;
}

TEST_F(SpriteLibraryTest, SpriteLibrary_FindsFileAnywhere) {
    // The file lies outside this library's own folder, which shows that GetFile goes by the full
    // path, extension included.
    SpriteLibrary library(assets.Dir() + "/elsewhere");
    const Sprite* file = library.GetFile(assets.PathOf("secret.svg"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size, Vector2(10, 10));
    EXPECT_EQ(library.GetFile(assets.PathOf("nothing.png")), nullptr);
}

TEST_F(SpriteLibraryTest, SpriteLibrary_BrokenPictureIsAnErrorNotASprite) {
    // The file is there under the right name but its content does not decode, which is reported as
    // an error naming the file.
    assets.Write("sprites/UI/broken.png", "not a picture");
    SpriteLibrary library(assets.Dir());
    LogCapture log;
    EXPECT_EQ(library.Get("UI", "broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
}

// The size is read from the svg element; one without a readable size is drawn to learn it.
TEST_F(SpriteLibraryTest, SpriteLibrary_SvgSizeComesFromItsAttributes) {
    // The viewBox is 10 x 5, so the expected 201 x 100 can only come from width and height. The
    // half pixel in 200.5 is rounded up.
    assets.Write("sprites/UI/wide.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/"
                                        "2000/svg\" viewBox=\"0 0 10 5\" width=\"200.5\" "
                                        "height=\"100\"><rect width=\"10\" height=\"5\"/></svg>");
    // Here the numbers carry the px unit, and there is no viewBox to fall back on.
    assets.Write("sprites/UI/bare.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40px\" "
                                        "height=\"20px\"><rect width=\"40\" height=\"20\"/></svg>");
    SpriteLibrary library(assets.Dir());
    const Sprite* wide = library.Get("UI", "wide");
    ASSERT_NE(wide, nullptr);
    // Drawn in whole pixels, as the rasteriser makes it.
    EXPECT_EQ(wide->size, Vector2(201, 100));
    const Sprite* bare = library.Get("UI", "bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->size, Vector2(40, 20));
}

} // namespace
} // namespace hex::engine
