/*
 * Saves and loads window placements through WindowMemory in temporary folders, then checks how
 * DesktopWindowOptions combines a remembered placement with the command line's options. Most calls
 * build a new WindowMemory, so what Load returns must have come from the disk and not from an
 * object that saw the Save.
 */
#include "app/WindowMemory.h"

#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hex::app {
namespace {

using engine::WindowPlacement;
using testing::TempFolder;

TEST(WindowMemory, APlacementComesBackAtTheNextStart) {
    TempFolder data;
    // The values go by position: x, y, width, height, then two flags. Both flags are true here, so
    // one that came back false would show.
    const WindowPlacement placement{120, 64, 600, 900, true, true};
    ASSERT_TRUE(WindowMemory(data.Path()).Save(placement));
    EXPECT_EQ(WindowMemory(data.Path()).Load(), placement);
}

TEST(WindowMemory, AnUnmovedWindowLeavesTheFileAsItIs) {
    TempFolder data;
    const auto file = data / WindowMemory::kFileName;
    // Gives the file's inode number, which changes when a new file is renamed over the old one.
    auto fileId = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    };
    const WindowPlacement placement{120, 64, 600, 900, true, false};
    ASSERT_TRUE(WindowMemory(data.Path()).Save(placement));
    const auto written = fileId();
    ASSERT_TRUE(WindowMemory(data.Path()).Save(placement));
    EXPECT_EQ(fileId(), written) << "not written again";

    // Only x differs, 140 instead of 120: one changed field must be enough for a write.
    const WindowPlacement moved{140, 64, 600, 900, true, false};
    ASSERT_TRUE(WindowMemory(data.Path()).Save(moved));
    EXPECT_EQ(WindowMemory(data.Path()).Load(), moved);
}

// The state folder holds it now; the data folder's file of earlier versions is read while
// the state folder has none, and is gone once the placement is written to its new place.
TEST(WindowMemory, TheOldPlaceIsReadOnceThenTheStateFolderHoldsIt) {
    TempFolder root;
    const auto data = root / "data";
    const auto state = root / "state/hexmosaic";
    // Only the data folder is made. The state folder, two levels deep, does not exist until the
    // memory saves into it.
    std::filesystem::create_directories(data);
    const WindowPlacement old{10, 20, 500, 700, true, false};
    // With one folder given, the file goes straight into it, which sets up the old place for the
    // two-folder form below.
    ASSERT_TRUE(WindowMemory(data).Save(old));

    const WindowMemory memory(state, data);
    EXPECT_EQ(memory.Load(), old);
    const WindowPlacement moved{30, 40, 520, 720, true, false};
    ASSERT_TRUE(memory.Save(moved));
    EXPECT_TRUE(std::filesystem::exists(state / WindowMemory::kFileName));
    EXPECT_FALSE(std::filesystem::exists(data / WindowMemory::kFileName));
    EXPECT_EQ(WindowMemory(state, data).Load(), moved);
}

TEST(WindowMemory, AFileThatIsNoPlacementGivesTheDefault) {
    // An empty file, text that is not JSON, missing fields, a zero width and a width of the wrong
    // type: each must give no placement at all, not a partly filled one.
    for (const char* text : {"", "not json", R"({"width":600})",
                             R"({"width":0,"height":900,"x":0,"y":0,"fullscreen":false})",
                             R"({"width":"wide","height":900,"x":0,"y":0,"fullscreen":false})"}) {
        TempFolder data;
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before Load reads it.
        std::ofstream(data / WindowMemory::kFileName) << text;
        EXPECT_FALSE(WindowMemory(data.Path()).Load().has_value()) << text;
    }
    TempFolder empty;
    EXPECT_FALSE(WindowMemory(empty.Path()).Load().has_value());
}

TEST(WindowMemory, TheWindowFlagWinsOverTheRememberedSize) {
    AppOptions options;
    const WindowPlacement remembered{300, 40, 640, 960, true, false};
    engine::WindowOptions window = DesktopWindowOptions(options, remembered);
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 960);
    EXPECT_TRUE(window.positioned);
    EXPECT_EQ(window.x, 300);

    // windowGiven is what lets the options' size win. Size and place are settled apart: 500 by 700
    // comes from the options, while the place stays at 300, 40.
    options.windowGiven = true;
    options.windowWidth = 500;
    options.windowHeight = 700;
    options.fullscreen = true;
    window = DesktopWindowOptions(options, remembered);
    EXPECT_EQ(window.width, 500);
    EXPECT_EQ(window.height, 700);
    EXPECT_EQ(window.y, 40) << "the place is still the remembered one";
    EXPECT_TRUE(window.fullscreen);

    // With nothing given and nothing remembered, the width is the default 450 and no place is
    // asked for.
    window = DesktopWindowOptions(AppOptions{}, std::nullopt);
    EXPECT_EQ(window.width, 450);
    EXPECT_FALSE(window.positioned);
}

} // namespace
} // namespace hex::app
