#include "platform/engine/FloatChars.h"

#include <gtest/gtest.h>
#include <string_view>

namespace hex::engine {
namespace {

// The portable parse must agree with the standard one, which the desktop library has, on what
// the game reads: SVG lengths and view boxes, script numbers, and the inputs from_chars refuses.
TEST(FloatCharsTest, PortableParseAgreesWithTheStandard) {
    for (std::string_view text : {"96",    "96px",      "-12.5",  "0.25 0 720 1280",
                                  "1e3",   "2.5E-2x",   ".5",     "5.",
                                  "-0",    "1e",        "0x1p3",  "-0x10",
                                  "inf",   "-infinity", "nan",    " 1",
                                  "+1",    "-+1",       "--1",    "",
                                  "-",     ".",         "e5",     "abc",
                                  "1e999", "-1e999",    "1e-999", "3.4028234e38",
                                  "1,5"}) {
        float standard = -7;
        float portable = -7;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto want = std::from_chars(first, last, standard);
        const auto got = FloatFromCharsPortable(first, last, portable);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
        if (want.ec != std::errc()) {
            EXPECT_EQ(portable, -7) << "a failed parse leaves the value: \"" << text << '"';
        } else if (standard == standard) { // NaN equals nothing
            EXPECT_EQ(portable, standard) << '"' << text << '"';
        }
    }
}

} // namespace
} // namespace hex::engine
