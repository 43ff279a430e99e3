/*
 * Checks text measuring: the size of a block of text and the caret's distance at a byte offset.
 * Most tests build their own Fonts, so nothing loaded by one reaches the next; one compares such a
 * fresh object with the shared one. Expectations are mostly relations between measurements, such
 * as wider, double or equal, rather than fixed pixel widths.
 */
#include "platform/engine/backend/sdl/Fonts.h"

#include "platform/engine/services/Log.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(Fonts, Fonts_MeasureGrowsWithTextSizeWeightAndScale) {
    Fonts fonts;
    TextStyle base;
    TextStyle bold = base;
    bold.bold = true;
    TextStyle big = base;
    big.fontSize = 64;
    TextStyle scaled = base;
    scaled.scale = 2;

    Vector2 level = fonts.Measure("Level", base);
    EXPECT_GT(level.x, 0);
    EXPECT_GT(fonts.Measure("Level 12", base).x, level.x);
    EXPECT_GT(fonts.Measure("Level", bold).x, level.x);
    // Double the font size need only come within a tenth of the width, so 80 would allow 152 to
    // 168, while a scale of 2 must double the width exactly.
    EXPECT_NEAR(fonts.Measure("Level", big).x, 2 * level.x, 0.1f * level.x);
    EXPECT_FLOAT_EQ(fonts.Measure("Level", scaled).x, 2 * level.x);
    // DejaVu's line is a little taller than its size.
    EXPECT_GE(level.y, 32);
    EXPECT_LE(level.y, 40);
}

TEST(Fonts, Fonts_LinesStackAndTheWidestCounts) {
    Fonts fonts;
    TextStyle style;
    Vector2 one = fonts.Measure("Next level", style);
    Vector2 two = fonts.Measure("Next level\nok", style);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_GT(two.y, 1.8f * one.y);
}

TEST(Fonts, Fonts_AdvanceToIsTheCaretPosition) {
    Fonts fonts;
    TextStyle style;
    const std::string text = "ab cd";
    EXPECT_FLOAT_EQ(fonts.AdvanceTo(text, 0, style), 0);
    float previous = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        float caret = fonts.AdvanceTo(text, i, style);
        EXPECT_GT(caret, previous) << "after byte " << i;
        previous = caret;
    }
    // An offset past the end counts as the end: 99 in a text of five bytes gives the full width.
    EXPECT_FLOAT_EQ(fonts.AdvanceTo(text, 99, style), fonts.Measure(text, style).x);
}

TEST(Fonts, Fonts_AdvanceToNeverSplitsACharacter) {
    Fonts fonts;
    TextStyle style;
    const std::string text = "a\xC3\xA9z"; // a, e-acute (two bytes), z
    // Offset 2 falls between the two bytes of the accented letter, so the caret stays after the
    // "a"; offset 3 takes in the whole letter.
    EXPECT_FLOAT_EQ(fonts.AdvanceTo(text, 2, style), fonts.AdvanceTo(text, 1, style));
    EXPECT_GT(fonts.AdvanceTo(text, 3, style), fonts.AdvanceTo(text, 1, style));
}

TEST(Fonts, Fonts_EachSizeMeasuresAlikeWhateverSizeCameBefore) {
    struct Case {
        int fontSize;
        bool bold;
    };
    // Sizes and weights come back after others have been used, such as 32 regular first and sixth,
    // so state left over from another size would show in the shared object.
    const Case cases[] = {{32, false}, {18, false}, {32, true}, {60, false}, {18, true},
                          {32, false}, {60, true},  {18, false}, {32, true}};
    const std::string text = "Daily Login\nDay 7";
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = c.fontSize;
        style.bold = c.bold;
        Fonts fresh;
        Vector2 alone = fresh.Measure(text, style);
        // Byte 9 lies after "Log" in the first line, so the caret is compared inside a word.
        float caretAlone = fresh.AdvanceTo(text, 9, style);
        // One library measuring every size in turn, as a screen of labels does.
        Vector2 inTurn = Fonts::Shared().Measure(text, style);
        EXPECT_EQ(inTurn.x, alone.x) << c.fontSize << (c.bold ? " bold" : "");
        EXPECT_EQ(inTurn.y, alone.y) << c.fontSize << (c.bold ? " bold" : "");
        EXPECT_EQ(Fonts::Shared().AdvanceTo(text, 9, style), caretAlone) << c.fontSize;
    }
}

TEST(Fonts, Fonts_MissingFontMeasuresZeroWidthWithAnError) {
    Fonts fonts;
    // The capture begins before the path is set, so it catches the error whether setting or
    // measuring raises it. The height stays one line of 32 even though the width is zero.
    LogCapture log;
    fonts.SetFontPath("/nonexistent/NoSuchFont.ttf");
    TextStyle style;
    Vector2 size = fonts.Measure("Play", style);
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 32);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchFont.ttf"));
}

} // namespace
} // namespace hex::engine
