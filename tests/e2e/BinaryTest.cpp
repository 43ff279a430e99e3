/*
 * Runs the built game as a separate process with command-line flags and judges it from outside, by
 * its exit code, its output and the files it leaves. Runs within a test share state through the
 * data folder: one run writes the save, and a later one with --dump-save prints it as JSON. Their
 * order therefore matters, and each needs the same --data-dir. No real display is needed, since
 * the runs are headless or draw into SDL's dummy driver, except where a missing display is the
 * point.
 */
#include "GameRun.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace hex::testing {
namespace {

TEST(Binary, HeadlessRunOf120FramesSavesACanvasSizedScreenshot) {
    TempFolder folder;
    std::string shot = (folder.Path() / "shot.png").string();
    GameRun run = RunGame("--headless --frames 120 --seed 7 --data-dir " + folder.Path().string() +
                          " --screenshot " + shot);
    // Fatal, with the game's output as the message: without a good run there is no picture to look
    // at.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = engine::LoadPixelImage(shot);
    ASSERT_TRUE(image.has_value()) << run.output;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    // Not a blank canvas: the background and the logo are drawn.
    engine::Color centre = image->At(360, 440);
    // A point by the edge stands for the plain background. If nothing were drawn at the centre,
    // both points would have the same colour.
    engine::Color corner = image->At(5, 5);
    EXPECT_FALSE(centre == corner);
    // The seed is echoed in the output, which shows that the flag was read.
    EXPECT_NE(run.output.find("random seed 7"), std::string::npos);
}

TEST(Binary, FrameStatsHaveARowPerFrameAndOnlyTheFirstFramesOfAStillScreenDraw) {
    TempFolder folder;
    const std::string stats = (folder.Path() / "frames.csv").string();
    // A window in memory, drawn in software as asked (GL drivers keep allocations past exit,
    // which the leak checker would report): it draws, and the showcase stands still once
    // shown. Its sprite cache goes to the test's folder, not the user's.
    GameRun run = RunGame("--frames 120 --seed 7 --renderer software --data-dir " +
                              folder.Path().string() + " --frame-stats " + stats,
                          "SDL_VIDEODRIVER=dummy XDG_CACHE_HOME=" + folder.Path().string() + " ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("drawing in software, as asked"), std::string::npos) << run.output;
    std::FILE* file = std::fopen(stats.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char header[64] = {};
    ASSERT_NE(std::fgets(header, sizeof header, file), nullptr);
    // fgets keeps the line break, so it is part of the expected header.
    EXPECT_STREQ(header, "frame,work_ms,drawn,whole,picture\n");
    int frame = 0, drawn = 0, whole = 0, rows = 0, drawnAtTheEnd = 0;
    double workMs = 0;
    // Four numbers and an empty picture column make a row. Text in that column would stay unread
    // and stop the next call at its first number, so the loop would end early and the count of 120
    // rows would fail.
    while (std::fscanf(file, "%d,%lf,%d,%d,\n", &frame, &workMs, &drawn, &whole) == 4) {
        // Frames count from 0, so the number in each row equals the rows read before it; a skipped
        // or repeated frame shows here.
        EXPECT_EQ(frame, rows);
        EXPECT_GE(workMs, 0);
        EXPECT_TRUE(drawn == 0 || drawn == 1);
        // Rows 90 to 119, the last 30 frames, by which time the screen has come to rest.
        if (rows >= 90)
            drawnAtTheEnd += drawn;
        ++rows;
    }
    std::fclose(file);
    EXPECT_EQ(rows, 120);
    // Shows that the cache followed XDG_CACHE_HOME into the test's folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "hexmosaic" / "sprites"));
    // A still screen draws nothing, but the window system may ask for one redraw (the
    // window uncovered) at any time.
    EXPECT_LE(drawnAtTheEnd, 1) << "a still screen draws nothing";

    // A file that cannot be made stops the start.
    GameRun refused = RunGame("--headless --frames 1 --data-dir " + folder.Path().string() +
                              " --frame-stats " + (folder.Path() / "no/such/folder.csv").string());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--frame-stats"), std::string::npos) << refused.output;
}

TEST(Binary, TheFirstFrameOfAWindowShowsTheHomeScreenNotItsEmptyBackground) {
    TempFolder folder;
    const std::string shot = (folder.Path() / "first.png").string();
    // One frame in a window in memory: what it drew is the screenshot.
    GameRun run = RunGame("--frames 1 --seed 7 --renderer software --data-dir " +
                              folder.Path().string() + " --screenshot " + shot,
                          "SDL_VIDEODRIVER=dummy XDG_CACHE_HOME=" + folder.Path().string() + " ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = engine::LoadPixelImage(shot);
    ASSERT_TRUE(image.has_value()) << run.output;
    // The fade-in's first step: the logo and the buttons show faintly over the background,
    // where a flat frame would have one colour everywhere.
    std::vector<std::uint32_t> colours;
    // Samples every 20th pixel both ways, which is enough to tell a drawn screen from a flat one;
    // a 720 by 1280 picture gives 36 x 64 = 2304 samples.
    for (int y = 0; y < image->height; y += 20)
        for (int x = 0; x < image->width; x += 20) {
            const engine::Color c = image->At(x, y);
            // Packs the three channels into one number so that colours can be sorted and compared:
            // red 1, green 0.5, blue 0 becomes 255, 127, 0, or 0xFF7F00. The fraction is cut off,
            // so shades closer than one step of 255 may count as the same.
            colours.push_back(static_cast<std::uint32_t>(c.r * 255) << 16 |
                              static_cast<std::uint32_t>(c.g * 255) << 8 |
                              static_cast<std::uint32_t>(c.b * 255));
        }
    std::sort(colours.begin(), colours.end());
    // unique drops equal neighbours and nothing else, so the sort above is needed to bring equal
    // colours together.
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GE(colours.size(), 20u);
}

// No display to open a window on: one line that says so and how to run headless, exit 2;
// --headless still runs.
TEST(Binary, WithoutADisplayTheGameSaysSoAndExits2) {
    TempFolder folder;
    const std::string data = " --data-dir " + folder.Path().string();
    // SDL's x11 driver leaves libdbus's connection behind when there is no server; that leak
    // is not the game's, so the sanitizer build does not count it here.
    for (const char* environment :
         {"ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 DISPLAY=:99.0 ",
          "SDL_VIDEODRIVER=nosuchdriver "}) {
        // Two ways to have no window: an x11 display with no server behind it, and a video driver
        // that does not exist. Both must end in the same message and exit code.
        GameRun run = RunGame("--frames 5" + data, environment);
        EXPECT_EQ(run.exitCode, 2) << environment << run.output;
        EXPECT_NE(run.output.find("no window can be opened"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
    // The same missing display does no harm here, because a headless run opens no window.
    EXPECT_EQ(RunGame("--headless --frames 5" + data, "DISPLAY=:99.0 ").exitCode, 0);
}

TEST(Binary, AFirstRunStoresTheDefaultSettingsAndDumpSaveShowsThem) {
    TempFolder folder;
    std::string data = " --data-dir " + folder.Path().string();
    // This run creates the save that the next command reads from the same folder.
    ASSERT_EQ(RunGame("--headless --frames 5" + data).exitCode, 0);
    GameRun dump = RunGame("--dump-save" + data);
    EXPECT_EQ(dump.exitCode, 0);
    // The last argument turns exceptions off: output that is not JSON gives a discarded value, and
    // the assertion can then print it.
    auto stored = nlohmann::ordered_json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(stored.is_discarded()) << dump.output;
    // The ordered kind of JSON keeps the keys as stored, so the text compared here also fixes
    // their order: sound before music.
    EXPECT_EQ(stored["DataSettingSave"].dump(), R"({"sound":true,"music":true})");
}

TEST(Binary, PlayOpensTheGameScreenOnTheLevel) {
    TempFolder folder;
    std::string shot = (folder.Path() / "play.png").string();
    // The 90 frames give the board time to slide in before the picture is taken.
    GameRun run = RunGame("--play normal 1 7 --headless --frames 90 --seed 7 --data-dir " +
                          folder.Path().string() + " --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = engine::LoadPixelImage(shot);
    ASSERT_TRUE(image.has_value()) << run.output;
    // The board has slid in: a dark cell well where the home screen has its title.
    EXPECT_FALSE(image->At(360, 560) == image->At(5, 5));
    // A second process reads the save, so the count below has really reached the disk.
    GameRun stored = RunGame("--dump-save --data-dir " + folder.Path().string());
    auto save = nlohmann::ordered_json::parse(stored.output, nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << stored.output;
    EXPECT_EQ(save["DataStatistics"]["playtimes"], 1) << "one level started";
}

// A scripted win of level 1 and Next: the level is recorded, the rating ask counted.
TEST(Binary, AScriptedWinAndNextAreInTheSave) {
    TempFolder folder;
    const auto steps = folder.Path() / "win.steps";
    // One step on each line. The stream is a temporary and is closed by the end of the statement,
    // before the game opens the file.
    std::ofstream(steps) << "wait 1.6\nsolve\nwait 7\ntap UITipScore/mBtnNext\nwait 3\n";
    const std::string data = " --data-dir " + folder.Path().string();
    // The waits in the script add up to 11.6 seconds, far more than the one frame asked for, so
    // the run has to go on until the steps are done. Otherwise the win would not be in the save.
    GameRun run = RunGame("--play normal 1 1 --headless --seed 7 --frames 1 --script " +
                          steps.string() + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto save = nlohmann::ordered_json::parse(RunGame("--dump-save" + data).output, nullptr, false);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["DataGameModeProgressSave"][0], 1);
    EXPECT_EQ(save["RateCtrlSaveDate"].dump(), R"({"askedRateTime":1,"isRated":false})");
    EXPECT_EQ(save["DataStatistics"]["playtimes"], 2) << "level 2 started after Next";
}

TEST(Binary, SetSaveStoresJsonBeforeStartAndRefusesText) {
    TempFolder folder;
    const std::string data = " --data-dir " + folder.Path().string();
    // Single quotes keep the JSON one argument with its double quotes intact. With --frames 0 no
    // frame is played, so the value must be stored before the game starts.
    EXPECT_EQ(RunGame("--set-save DataCoinSave '{\"kindOne\":60}' --frames 0" + data).exitCode, 0);
    GameRun bad = RunGame("--set-save Other '{oops' --frames 0" + data);
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("Other"), std::string::npos) << bad.output;
    auto save = nlohmann::ordered_json::parse(RunGame("--dump-save" + data).output, nullptr, false);
    // Compares the whole save: the refused "Other" left no entry, and a run of zero frames added
    // no default settings.
    EXPECT_EQ(save.dump(), R"({"DataCoinSave":{"kindOne":60}})");
}

TEST(Binary, PlayRefusesALevelTheGameDoesNotHave) {
    // Bad numbers and a bad word are tried separately. "normal 5 1" is accepted in the next test,
    // so it is the 26 that is refused here, while "weekly" comes with the plain numbers 1 1, so
    // the word itself is at fault.
    for (const char* play : {"normal 26 1", "rotate 1 61", "daily 25 1", "weekly 1 1"}) {
        GameRun run = RunGame(std::string("--play ") + play + " --headless --frames 5");
        EXPECT_EQ(run.exitCode, 2) << play << "\n" << run.output;
        EXPECT_NE(run.output.find("--play"), std::string::npos) << play;
    }
}

TEST(Binary, OddModeListsAreRebuiltAndPlayed) {
    // A well-formed list with a single mode in it, while the run below asks for number 5. The game
    // has to notice that the list is too short, not just that it parses.
    const std::string oneMode =
        R"([{"id":1,"gameModeName":"Beginner","gameDesc":"","gameToUnLockDesc":"",)"
        R"("isLock":false,"levels":[{"id":1,"levelState":2}],"levelNum":60}])";
    // "[true]" is valid JSON of the wrong shape, so a check for parse errors alone would let it
    // through.
    for (const std::string& list : {std::string("[true]"), oneMode}) {
        TempFolder folder;
        // The store is a temporary and is gone after this statement, before the game opens the
        // same save.
        engine::PrefStore(folder.Path()).Set("DataGameModeSave", list);
        GameRun run = RunGame("--play normal 5 1 --headless --frames 30 --data-dir " +
                              folder.Path().string());
        EXPECT_EQ(run.exitCode, 0) << list << "\n" << run.output;
        EXPECT_NE(run.output.find("rebuilt from the table"), std::string::npos) << run.output;
    }
}

TEST(Binary, AReadOnlySaveIsPlayedAndLeftAsItWas) {
    TempFolder folder;
    const std::string data = " --data-dir " + folder.Path().string();
    // Makes the save file first; there must be one before its permissions can be taken away.
    ASSERT_EQ(RunGame("--headless --frames 5" + data).exitCode, 0);
    const auto file = folder / "prefs.db";
    // Replaces all permission bits with read for everybody, so the game can load the save but not
    // write to it.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Taken after the permissions change and before the run, so the comparison covers what this
    // run did and nothing else. It is byte for byte, so even a rewrite with equal values in
    // another layout would fail.
    const std::string before = bytes();
    GameRun run = RunGame("--play normal 1 1 --headless --frames 30" + data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("read-only"), std::string::npos) << run.output;
    EXPECT_EQ(bytes(), before);
    // Puts the owner's write bit back beside the read bits. The checks since the change are not
    // fatal, so this line is reached even when one of them fails.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST(Binary, ClockYearsATimePointCannotHoldAreRefused) {
    // A 64-bit count of nanoseconds from 1970 reaches from September 1677 to April 2262. The first
    // two dates lie just outside those ends, in years that fit in part, which is why the message
    // offers the whole years 1678 to 2261. The third is far beyond and has a time of day as well.
    for (const char* clock : {"1677-06-01", "2262-06-01", "9999-12-31T00:00"}) {
        GameRun run = RunGame(std::string("--clock ") + clock + " --headless --frames 1");
        EXPECT_NE(run.exitCode, 0) << clock;
        EXPECT_NE(run.output.find("of the years 1678 to 2261"), std::string::npos) << run.output;
    }
}

TEST(Binary, HelpListsTheFlagsAndBadFlagsFail) {
    GameRun help = RunGame("--help-all");
    EXPECT_EQ(help.exitCode, 0);
    // Looks for each flag anywhere in the help, so the wording and order of the text may change
    // freely.
    for (const char* flag : {"--data-dir", "--assets", "--version", "--window", "--fullscreen",
                             "--renderer", "--headless", "--frames", "--screenshot", "--seed",
                             "--clock", "--device", "--online-config", "--dump-save",
                             "--reset-save", "--play", "--menu", "--script", "--dump-ui"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    // The whole output is compared, down to the line break, so a stray log line would fail it.
    // HEX_VERSION comes from the build.
    EXPECT_EQ(RunGame("--version").output,
              std::string("hexmosaic (Hex Mosaic) ") + HEX_VERSION + "\n");
    EXPECT_NE(RunGame("--window 12").exitCode, 0);
    EXPECT_NE(RunGame("--device phone").exitCode, 0);
    EXPECT_NE(RunGame("--renderer fast").exitCode, 0);
    EXPECT_NE(RunGame("--no-such-flag").exitCode, 0);
}

TEST(Binary, PromotionFlagsRefuseBadValuesWithExitCode2) {
    struct Case {
        const char* arguments;
        const char* flag;
    };
    // One fault in each: a space inside a package name, a semicolon, a scheme other than http or
    // https, no scheme, and an address with a query.
    const Case cases[] = {
        {"--installed-packages 'com.a,com b'", "--installed-packages"},
        {"--installed-packages 'com.a;rm'", "--installed-packages"},
        {"--promo-server ftp://promo.example/", "--promo-server"},
        {"--promo-server promo.example", "--promo-server"},
        {"--promo-server 'https://promo.example/?x=1'", "--promo-server"},
    };
    for (const Case& c : cases) {
        GameRun run = RunGame(std::string(c.arguments) + " --headless --frames 1");
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        // The message has to name the flag, so the player can tell which argument was refused.
        EXPECT_NE(run.output.find(c.flag), std::string::npos) << c.arguments;
    }
    TempFolder folder;
    // Empty entries are passed over, not refused: the list splits into com.a, com.b_2 and three
    // empty pieces. The underscore, the digit, and a plain http address with a port are accepted
    // too.
    GameRun good = RunGame("--data-dir " + folder.Path().string() +
                           " --device android-sim --installed-packages ',com.a,,com.b_2,'"
                           " --promo-server http://127.0.0.1:9 --headless --frames 2");
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

} // namespace
} // namespace hex::testing
