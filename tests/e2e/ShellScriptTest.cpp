#include "support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace hex::testing {
namespace {

struct ScriptRun {
    // Stays -1 when the pipe cannot be opened or the shell is ended by a signal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the game headless on a fresh data folder with a script; arguments are fixed texts.
ScriptRun RunScript(TempFolder& folder, const std::string& script, const std::string& more) {
    const auto file = folder.Path() / "steps.txt";
    std::ofstream(file) << script;
    // Errors go to a file of their own, so standard output holds the dump alone and can be parsed
    // as JSON.
    const std::string err = (folder.Path() / "err.txt").string();
    const std::string command = std::string(HEXMOSAIC_BINARY) +
                                " --headless --seed 7 --clock 2026-12-24T10:00:00 --data-dir " +
                                folder.Path().string() + " --script " + file.string() + " " + more +
                                " 2>" + err;
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    // pclose waits for the command to end, so the error file read below is complete.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

std::vector<std::string> DialogClasses(const std::string& dump) {
    std::vector<std::string> classes;
    const auto json = nlohmann::json::parse(dump, nullptr, false);
    if (json.is_discarded())
        return {"unreadable: " + dump};
    for (const auto& dialog : json["dialogs"])
        classes.push_back(dialog["class"]);
    return classes;
}

TEST(ShellScript, ARoadThroughALevelEndsBackOnTheHomeScreen) {
    TempFolder folder;
    const ScriptRun run = RunScript(folder, R"(# the road of a new player, greeted by the login tip
wait 1
key escape
wait 2
tap UIHome/mPlay
wait 1
swipe left
wait 1
swipe right
wait 1
tap UINormalMenu/uiMenuItemList/0
wait 1
tap UILevel/uiLevelItemList/0
wait 1.6
solve
wait 7
tap UITipScore/mBtnNext
wait 3
key escape
wait 1.6
key escape
wait 1
key escape
wait 1
)",
                                    "--frames 10 --dump-ui");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The three last escapes must have closed everything above home: a dialog left open would be a
    // second entry.
    EXPECT_EQ(DialogClasses(run.out), std::vector<std::string>{"UIHome"}) << run.out;
    const auto texts = nlohmann::json::parse(run.out)["dialogs"][0]["texts"];
    EXPECT_EQ(texts["mPlay/Caption"], "Play");
}

// The first level, played by the keys alone: a number picks a piece, Enter lifts it, the
// arrows move it a cell at a time, Enter drops it.
TEST(ShellScript, TheFirstLevelIsWonByKeysAlone) {
    TempFolder folder;
    const ScriptRun run = RunScript(folder, R"(wait 2
key 1
key enter
key left
key up
wait 0.1
key enter
wait 0.2
key 1
key enter
key left
key left
key up
wait 0.1
key enter
wait 0.2
key 1
key enter
key left
key down
key down
wait 0.1
key enter
wait 0.2
wait 4
)",
                                    "--play normal 1 1 --frames 10 --dump-ui");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DialogClasses(run.out), (std::vector<std::string>{"UIGame", "UITipScore"}))
        << run.out;
}

TEST(ShellScript, ExitInTheQuitWindowEndsTheProgram) {
    TempFolder folder;
    // The first start's login tip goes first, then the back key on home asks to leave.
    const ScriptRun run = RunScript(
        folder, "wait 1\nkey escape\nwait 2\nkey escape\nwait 1\ntap UIQuitWindow/Exit\nwait 60\n",
        "--frames 100000");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Running out of frames could also end with 0, so the log has to show that the game quit.
    EXPECT_NE(run.err.find("quit"), std::string::npos) << run.err;
}

// Today's easy level from home: three hints once; the same day a replay pays nothing and the
// daily screen shows it solved.
TEST(ShellScript, TheDailyEasyLevelPaysOnceAndShowsSolved) {
    // All three runs share this folder: the later two must find the level already solved.
    TempFolder folder;
    const std::string toDaily = "tap UIHome/mDaily\nwait 1.5\n";
    const std::string play = toDaily + "tap UIDaily/mModeBtn/0\nwait 3\nsolve\nwait 3\n";
    // Picks the last entry of the dump's dialogs, or a null value when there is none to read.
    const auto lastDialog = [](const ScriptRun& run) {
        const auto json = nlohmann::json::parse(run.out, nullptr, false);
        return json.is_discarded() || json["dialogs"].empty() ? nlohmann::json{}
                                                              : json["dialogs"].back();
    };
    // Only this first start has the login tip to close; the later scripts go to the daily screen
    // directly.
    const ScriptRun first = RunScript(folder, "wait 1\nkey escape\nwait 2\n" + play, "--dump-ui");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto gift = lastDialog(first);
    ASSERT_EQ(gift.value("class", ""), "UITipGetGift") << first.out;
    EXPECT_EQ(gift["texts"].value("Panel/mTipsDesc", ""), "Congratulations!\nGot a gift!");
    EXPECT_EQ(gift["texts"].value("Panel/mGiftBulb/mTipsNum", ""), "+3");

    // A solved level opens finished; a restart plays it again.
    const ScriptRun replay =
        RunScript(folder,
                  "wait 1\n" + toDaily +
                      "tap UIDaily/mModeBtn/0\nwait 3\ntap UIGame/mBtnReStart\n"
                      "wait 3\nsolve\nwait 3\n",
                  "--dump-ui");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(lastDialog(replay)["texts"].value("Panel/mTipsDesc", ""),
              "You have already solved it.\nCome back tomorrow!")
        << replay.out;

    const ScriptRun screen = RunScript(folder, "wait 1\n" + toDaily, "--dump-ui");
    ASSERT_EQ(screen.exitCode, 0) << screen.err;
    ASSERT_EQ(lastDialog(screen).value("class", ""), "UIDaily") << screen.out;
    // The quotes in the search make it match a whole text, so "11/10" would not count.
    EXPECT_NE(screen.out.find("\"1/1\""), std::string::npos) << screen.out;
}

TEST(ShellScript, ABadStepStopsTheRunAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"wait 1\n\n# a comment\njump 3\n", ":4: jump 3"},
        {"wait one\n", ":1: wait one"},
        {"wait 1\ntap UIHome/mNothing\n", ":2: tap UIHome/mNothing"},
        {"tap UILevel/uiLevelItemList/0\n", ":1: tap UILevel/uiLevelItemList/0"},
        {"wait 1\nwait 4e7\n", ":2: wait 4e7"},
        {"wait 1e30\n", ":1: wait 1e30"},
        {"drag 1 1 2 2 1e30\n", ":1: drag 1 1 2 2 1e30"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const ScriptRun run = RunScript(folder, c.script, "--frames 5");
        EXPECT_NE(run.exitCode, 0) << c.script;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << c.script << "\n" << run.err;
    }
}

// Script time is game time: paced to the wall clock, a first frame of microseconds does not
// stretch a leading wait (or a drag) into hours.
TEST(ShellScript, WaitsAndDragsCountGameSecondsWhenPacedToTheClock) {
    TempFolder folder;
    const ScriptRun run =
        RunScript(folder, "wait 1\ndrag 100 100 600 600 0.5\nwait 0.5\n", "--realtime --dump-ui");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"dialogs\""), std::string::npos) << run.out;
}

// A solve that cannot win a level fails the run with its line; one given while the next level
// comes in waits for it.
// An assets folder given relative to where the game starts still plays its sound effects,
// which load through file addresses (those need an absolute path).
TEST(ShellScript, ARelativeAssetsFolderPlaysItsSounds) {
    TempFolder folder;
    const std::filesystem::path relative =
        std::filesystem::relative(HEX_ASSETS, std::filesystem::current_path());
    ASSERT_TRUE(relative.is_relative());
    const ScriptRun run =
        RunScript(folder, "wait 1\nkey escape\nwait 1\ntap UIHome/mPlay\nwait 1\n",
                  "--verbose --assets " + relative.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("SoundManager: cannot load"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("assets: /"), std::string::npos) << run.err;
}

TEST(ShellScript, SolveWaitsForTheLevelOrFailsWithItsLine) {
    TempFolder folder;
    const ScriptRun home = RunScript(folder, "wait 1\nsolve\n", "");
    EXPECT_NE(home.exitCode, 0);
    EXPECT_NE(home.err.find(":2: solve: no level is being played"), std::string::npos) << home.err;

    TempFolder next;
    const ScriptRun run = RunScript(next, "solve\nwait 6\ntap UITipScore/mBtnNext\nsolve\n",
                                    "--play normal 1 1 --dump-ui");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const ScriptRun save = RunScript(next, "", "--dump-save");
    EXPECT_NE(save.out.find("\"levelState\": 2"), std::string::npos);
}

} // namespace
} // namespace hex::testing
