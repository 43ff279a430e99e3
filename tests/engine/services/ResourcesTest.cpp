/*
 * Checks how asset names become files under the assets folder, and how local file addresses and
 * size caps are handled. Every test that reads files writes them into a temporary folder of its
 * own. Failures come back as an empty optional, and where a log capture is in place the tests also
 * expect a warning. Names that could lead out of the assets folder must be refused before any file
 * is read.
 */
#include "platform/engine/services/Resources.h"

#include "engine/services/ServicesTestSupport.h"
#include "platform/engine/services/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace hex::engine {
namespace {

using testing::TempFolder;
using testing::WriteFile;

TEST(Resources, AssetsFolderDefaultsToTheBuildSetting) {
    EXPECT_EQ(Resources().AssetsFolder(), std::filesystem::path(HEX_DEFAULT_ASSETS_DIR));
}

TEST(Resources, LoadTextReadsTheTxtFileUnderTheAssetsFolder) {
    TempFolder folder;
    WriteFile(folder / "assets/Level/1_3_5.txt", "line one\nline two\n");
    Resources resources(folder / "assets");

    EXPECT_EQ(resources.LoadText("Level/1_3_5"), "line one\nline two\n");
    EXPECT_TRUE(resources.Exists("Level/1_3_5"));
    // Without a second argument Exists looks for the .txt file; with one, it looks for that
    // extension only.
    EXPECT_FALSE(resources.Exists("Level/1_3_5", ".svg"));
}

TEST(Resources, MissingTextIsNoneWithALogLine) {
    TempFolder folder;
    LogCapture log;
    Resources resources(folder.Path());
    EXPECT_EQ(resources.LoadText("Level/9_9_9"), std::nullopt);
    EXPECT_FALSE(resources.Exists("Level/9_9_9"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "9_9_9"));
}

TEST(Resources, PathsThatCouldLeaveTheAssetsFolderAreRefused) {
    TempFolder folder;
    // The file outside really exists, so an empty result below shows a refusal and not merely a
    // missing file.
    WriteFile(folder / "secret.txt", "outside");
    WriteFile(folder / "assets/Level/x.txt", "inside");
    Resources resources(folder / "assets");
    using namespace std::string_literals;
    // Covers "..", alone or as a part of the path, absolute paths, the empty name and embedded
    // zero bytes. The `s` suffix keeps those zeros: as a plain literal the string would end at
    // "Level/x", which names a file that does exist.
    const std::string refused[] = {
        "../secret", "Level/../../secret",     "..",
        "Level/..",  "/etc/hostname",          "/" + (folder / "secret").string(),
        "",          "Level/x\0../../secret"s, "Level/x\0"s,
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // Fresh for each path, so a warning left by an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(resources.Resolve(path, ".txt"), std::nullopt);
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        EXPECT_FALSE(resources.Exists(path));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    }
}

TEST(Resources, DotsInsideANameAreAllowed) {
    TempFolder folder;
    WriteFile(folder / "Level/a..b.txt", "dots");
    Resources resources(folder.Path());
    EXPECT_EQ(resources.LoadText("Level/a..b"), "dots");
    // Only a whole ".." component is refused. The "./" stays in the result as written, and no
    // x.png exists here, so Resolve answers without needing the file.
    EXPECT_EQ(resources.Resolve("./Level/x", ".png"), folder.Path() / "./Level/x.png");
}

TEST(Resources, PathOfFileAddress) {
    struct Case {
        const char* address;
        const char* path; // null: not a local file address
    };
    const Case cases[] = {
        {"file:///tmp/a.png", "/tmp/a.png"},
        {"file:////tmp/a.png", "/tmp/a.png"}, // "file:///" + an absolute path
        {"FILE:///tmp/a", "/tmp/a"},
        {"file:///", "/"},
        {"file://relative/a", nullptr},
        {"file://", nullptr},
        {"file:/tmp/a", nullptr},
        {"http:///tmp/a", nullptr},
        {"/tmp/a", nullptr},
        {"files:///tmp/a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto path = Resources::PathOfFileAddress(c.address);
        if (c.path) {
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(path->string(), c.path);
        } else {
            EXPECT_EQ(path, std::nullopt);
        }
    }
}

TEST(Resources, LoadFileAddressReadsLocalFiles) {
    TempFolder folder;
    // The length is given because the content holds a zero byte, at which a plain literal would be
    // cut off after four bytes.
    WriteFile(folder / "cache/0123abcd", std::string("\x89PNG\0\1", 6));
    // The folder's path is absolute, so this address has four slashes and the one for the missing
    // file below has three; both forms must lead to the same place.
    EXPECT_EQ(Resources::LoadFileAddress("file:///" + (folder / "cache/0123abcd").string()),
              std::string("\x89PNG\0\1", 6));
    LogCapture log;
    EXPECT_EQ(Resources::LoadFileAddress("file://" + (folder / "missing").string()), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing"));
}

TEST(Resources, ReadFileHonoursTheSizeCap) {
    TempFolder folder;
    WriteFile(folder / "ten", "0123456789");
    bool tooLarge = false;
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9.
    EXPECT_EQ(Resources::ReadFile(folder / "ten", 10, &tooLarge), "0123456789");
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(Resources::ReadFile(folder / "ten", 9, &tooLarge), std::nullopt);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(Resources::ReadFile(folder.Path(), 100, &tooLarge), std::nullopt); // a folder
    // The flag was true from the call before, so ReadFile has to reset it when it fails for a
    // reason other than size.
    EXPECT_FALSE(tooLarge);
}

} // namespace
} // namespace hex::engine
