/*
 * Checks the UTF-8 helpers on text of mixed code point lengths: stepping, counting and cutting by
 * whole code points, then reducing arbitrary bytes to one clean line. Positions are byte offsets,
 * while lengths are code points.
 */
#include "platform/engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(Utf8, StepsGoOverWholeCodePoints) {
    const std::string text = "a\u00e9\u2603\U0001F600b"; // 1, 2, 3, 4 and 1 bytes
    // Running sums of the byte lengths: 1, 1 + 2 = 3, 3 + 3 = 6 and so on.
    const std::size_t boundaries[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t i = 0; i + 1 < std::size(boundaries); ++i) {
        EXPECT_EQ(Utf8Next(text, boundaries[i]), boundaries[i + 1]);
        EXPECT_EQ(Utf8Previous(text, boundaries[i + 1]), boundaries[i]);
    }
    // At either end a step stays put instead of leaving the text.
    EXPECT_EQ(Utf8Next(text, text.size()), text.size());
    EXPECT_EQ(Utf8Previous(text, 0), 0u);
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8PrefixBytes(text, 3), 6u);
    // Asking for more code points than there are gives the whole text.
    EXPECT_EQ(Utf8PrefixBytes(text, 99), text.size());
}

struct LineCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(Utf8, ASingleLineKeepsOnlyValidPrintableCodePoints) {
    // Literals are split after a hex escape because it would otherwise take a following b or c as
    // another digit.
    const LineCase cases[] = {
        {"plain", "Level 3", "Level 3"},
        {"line breaks and tabs", "a\nb\r\nc\td", "abcd"},
        {"accents and emoji", "h\u00e9\U0001F600", "h\u00e9\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         "ab"},
        {"cut sequence at the end", "ab\xE2\x98", "ab"},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"surrogate half",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"beyond U+10FFFF",
         "a\xF4\x90\x80\x80"
         "b",
         "ab"},
        {"delete and C1 controls",
         "a\x7F"
         "b\xC2\x85"
         "c",
         "abc"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Utf8SingleLine(c.in), c.out) << c.name;
}

} // namespace
} // namespace hex::engine
