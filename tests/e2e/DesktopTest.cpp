/*
 * Starts the game as a child process with its output in a log file, then judges it by exit code,
 * log text, the window.json it leaves and the save it dumps. RunningGame spawns the child in its
 * constructor, and Wait or StopWith reaps it and gives the exit code. The closing test compares
 * the save of a level cut off by a signal with that of an undisturbed run. The window test runs
 * three games in turn over one data folder, so a later run finds the window.json left there before
 * it.
 */
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace hex::testing {
namespace {

// The real binary in a window (SDL's offscreen driver, set by CTest), its output in a file.
class RunningGame {
public:
    RunningGame(const std::vector<std::string>& arguments, const std::filesystem::path& log)
        : logPath(log) {
        // GL drivers keep allocations past exit, which the leak checker would report.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        // These strings own the argument bytes and the pointers below only borrow them. The list
        // must be complete before the first pointer is taken, because growing the vector can move
        // the strings.
        std::vector<std::string> argv = {HEXMOSAIC_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv)
            pointers.push_back(argument.data());
        // The null entry is how the spawned program finds the end of its arguments.
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC empties the log, so a second run on the same path never matches text from the
        // run before.
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The actions run in the order they were added, so descriptor 1 is already the log here.
        // Standard error then shares its file position, and the two streams do not overwrite each
        // other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // environ hands the child the variables set above. A failed spawn returns an error number
        // and may leave pid unspecified, hence the reset to -1 that Started relies on.
        if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A failed ASSERT leaves the test early with the game still running. The child is killed and
    // reaped here, unless Wait already did that: after reaping, the number could belong to another
    // process.
    ~RunningGame() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Started() const { return pid > 0; }
    // Opens the log afresh on each call, so it returns what the child has written up to now.
    std::string Output() const {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits until the output holds `line`; false after `seconds`.
    bool WaitForOutput(const std::string& line, double seconds) const {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (Output().find(line) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The exit code after `signal` (as the desktop sends when the window is closed).
    int StopWith(int signal) {
        kill(pid, signal);
        return Wait();
    }
    // Blocks with no time limit. A child killed by a signal gives -1, so a result of 0 after
    // SIGTERM means the game caught the signal and left by itself.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::filesystem::path logPath;
    pid_t pid = -1;
    bool ended = false;
};

// An empty result, as when the pipe cannot be opened, parses as a discarded value in the caller.
std::string DumpSave(const std::filesystem::path& data) {
    std::string command =
        std::string(HEXMOSAIC_BINARY) + " --dump-save --data-dir " + data.string();
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

nlohmann::json WindowFile(const std::filesystem::path& data) {
    std::ifstream in(data / "window.json");
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(Desktop, ClosingTheWindowDuringALevelKeepsWhatTheGameStored) {
    TempFolder folder;
    const std::string data = folder.Path().string();
    // The fixed seed and clock make both runs store the same values. The list ends in --data-dir
    // so that each run can append its own folder.
    const std::vector<std::string> level = {"--play",    "normal", "1",       "1",
                                            "--seed",    "3",      "--clock", "2026-12-24T10:00:00",
                                            "--data-dir"};
    // The state the game writes when a level runs and ends by itself.
    TempFolder reference;
    {
        auto arguments = level;
        arguments.insert(arguments.end(), {reference.Path().string(), "--frames", "60"});
        RunningGame game(arguments, reference / "log.txt");
        ASSERT_TRUE(game.Started());
        ASSERT_EQ(game.Wait(), 0) << game.Output();
    }

    auto arguments = level;
    arguments.push_back(data);
    RunningGame game(arguments, folder / "log.txt");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForOutput("window ", 30)) << game.Output();
    // The level needs some time to get going before the signal, as the save must count one play.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(game.StopWith(SIGTERM), 0) << game.Output();
    EXPECT_NE(game.Output().find("everything saved"), std::string::npos) << game.Output();

    auto stored = nlohmann::json::parse(DumpSave(folder.Path()), nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored["DataStatistics"]["playtimes"], 1);
    // Objects in this JSON type keep their keys sorted, so comparing the dumped texts does not
    // depend on the order of writing.
    EXPECT_EQ(stored.dump(), nlohmann::json::parse(DumpSave(reference.Path())).dump());
}

TEST(Desktop, TheWindowComesBackWithItsSizeAndPlaceClampedToTheDisplay) {
    TempFolder folder;
    const std::string data = folder.Path().string();
    {
        RunningGame game({"--window", "500x700", "--frames", "5", "--data-dir", data},
                         folder / "log.txt");
        ASSERT_EQ(game.Wait(), 0) << game.Output();
    }
    nlohmann::json first = WindowFile(folder.Path());
    EXPECT_EQ(first["width"], 500);
    EXPECT_EQ(first["height"], 700);

    // As if the player had moved and resized it.
    std::ofstream(folder / "window.json")
        << R"({"width":600,"height":740,"x":200,"y":20,"fullscreen":false})";
    {
        RunningGame game({"--frames", "5", "--data-dir", data}, folder / "log.txt");
        ASSERT_EQ(game.Wait(), 0) << game.Output();
        // This fits the display and must come back unchanged: 200 + 600 = 800 of 1024 across, 20 +
        // 740 = 760 of 768 down.
        EXPECT_NE(game.Output().find("window 600x740 at 200,20"), std::string::npos)
            << game.Output();
    }
    EXPECT_EQ(WindowFile(folder.Path())["x"], 200);

    // Larger than the driver's 1024 x 768 display: clamped, on it.
    {
        RunningGame game({"--window", "3000x4000", "--frames", "5", "--data-dir", data},
                         folder / "log.txt");
        ASSERT_EQ(game.Wait(), 0) << game.Output();
        // A window as large as the display has only 0,0 left as a place, so the stored 200,20 must
        // give way.
        EXPECT_NE(game.Output().find("window 1024x768 at 0,0"), std::string::npos) << game.Output();
    }
}

} // namespace
} // namespace hex::testing
