/*
 * Checks loading a shared library at run time and binding its functions to typed pointers, with
 * the C library as the one sure to load on Linux. Failures must name the library or function that
 * was not found.
 */
#include "platform/engine/services/SharedLibrary.h"

#include <cstring>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

TEST(SharedLibrary, BindsFunctionsOfALoadedLibrary) {
    SharedLibrary c("libc.so.6");
    // Stops here on failure, as the call through `length` below would otherwise use a null
    // pointer.
    ASSERT_TRUE(c.Loaded()) << c.Error();
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(c.Bind(length, "strlen"));
    EXPECT_EQ(length("hexagon"), 7u);
    EXPECT_TRUE(c.Error().empty());
}

TEST(SharedLibrary, MissingLibraryOrFunctionSaysWhy) {
    SharedLibrary none("libhexmosaic-no-such-library.so.1");
    EXPECT_FALSE(none.Loaded());
    EXPECT_NE(none.Error().find("libhexmosaic-no-such-library.so.1"), std::string::npos);
    // Starts out valid to show that a failed Bind clears the pointer instead of leaving the old
    // one.
    decltype(&std::strlen) length = &std::strlen;
    EXPECT_FALSE(none.Bind(length, "strlen"));
    EXPECT_EQ(length, nullptr);

    SharedLibrary c("libc.so.6");
    EXPECT_FALSE(c.Bind(length, "hexmosaic_no_such_function"));
    EXPECT_NE(c.Error().find("hexmosaic_no_such_function"), std::string::npos);
}

} // namespace
} // namespace hex::engine
