/*
 * Drives the editor through shell commands and judges it by exit codes and by the file it writes.
 * The first test has a script press Write, compares the result with the matching line of the level
 * assets, then passes that line to the level tool. The second checks that bad load arguments end
 * in a nonzero exit code.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace hex::testing {
namespace {

int ExitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself; a shell ended by a signal gives
    // -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts from 1 and keeps the last line read. A file that cannot be opened leaves the text empty,
// which the caller asserts against.
std::string LineOf(const std::string& file, int number) {
    std::ifstream in(std::string(HEX_ASSETS) + "/Level/" + file + ".txt");
    std::string line;
    for (int i = 0; i < number && std::getline(in, line); ++i) {
    }
    return line;
}

// The editor of a level maker: load a level at start, press Write, check the line with the
// level tool.
TEST(EditorBinary, WritesTheLoadedLineAndTheToolAcceptsIt) {
    TempFolder folder;
    const auto out = folder.Path() / "levels.txt";
    const auto script = folder.Path() / "steps.txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the editor starts.
    std::ofstream(script) << "wait 0.5\ntap UIBlockEditor/Write\nwait 0.2\n";
    const std::string editor = std::string(HEXMOSAIC_BINARY) +
                               " --editor --headless --editor-load normal 1 7 --editor-out " +
                               out.string() + " --script " + script.string() + " --data-dir " +
                               (folder.Path() / "data").string() + " --frames 1 2>/dev/null";
    ASSERT_EQ(ExitCodeOf(editor), 0);
    const std::string line = LineOf("1_3_5", 7);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(Read(out), line + "\n");
    // The editor creates no save.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "prefs.db"));

    // The quotes keep the shell from splitting the level at its semicolons.
    const std::string check =
        std::string(HEXMOSAIC_LEVELS_BINARY) + " validate --line \"" + line + "\" >/dev/null";
    EXPECT_EQ(ExitCodeOf(check), 0);
    // A malformed level must be refused, or the acceptance above would prove nothing.
    EXPECT_NE(
        ExitCodeOf(std::string(HEXMOSAIC_LEVELS_BINARY) + " validate --line \"1;1,2\" >/dev/null"),
        0);
}

TEST(EditorBinary, AFamilyOrNumberTheEditorCannotLoadIsACommandLineError) {
    // One case each for an unknown family, a word in place of a number and a fraction.
    for (const char* load : {"daily 1 7", "normal one 7", "rotate 1 7.5"}) {
        const std::string command = std::string(HEXMOSAIC_BINARY) +
                                    " --editor --headless --frames 1 --editor-load " + load +
                                    " >/dev/null 2>&1";
        EXPECT_NE(ExitCodeOf(command), 0) << load;
    }
}

} // namespace
} // namespace hex::testing
