/*
 * Runs the built tool as a child process and checks its exit code and what it prints. Solve puts a
 * line in a temporary file and feeds it to RunTool, which runs the shell command and collects the
 * result in an Answer. The table of lines expects exit code 0 for exactly one solution, 1 for
 * another count and 2 for a line that is not a level. The tests after it cover the options of
 * solve and the validation of a folder.
 */
#include "LevelFixtures.h"
#include "levels/LevelFiles.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace hex::levels {
namespace {

using test::LineOf;

struct Answer {
    // Stays -1 when the command could not be started or did not exit normally, so it matches no
    // expected code.
    int exitCode = -1;
    std::string output; // standard output and error
};

// Runs the tool with `arguments` (a shell command line after the binary), under `wrapper`.
Answer RunTool(const std::string& arguments, const std::string& wrapper = "") {
    // The wrapper goes straight in front of the binary's path, so it has to end in a space, as
    // "timeout 60 " does.
    const std::string command =
        wrapper + std::string(HEX_LEVELS_BINARY) + " " + arguments + " 2>&1";
    Answer answer;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return answer;
    }
    char buffer[4096];
    // Reads to the end before pclose, so a long output cannot block the tool on a full pipe.
    // Appending by length keeps NUL bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        answer.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

// Runs `hexmosaic-levels solve` on a line handed over on standard input, so any bytes reach
// it as they are and none reach a shell.
Answer Solve(const std::string& line, const std::string& options = "") {
    const testing::TempFolder folder;
    const std::filesystem::path input = folder / "line.txt";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool opens it.
    std::ofstream(input, std::ios::binary) << line << '\n';
    return RunTool("solve " + options + " - < " + input.string());
}

// The same value in all 54 cells: nine columns split by commas, each with six values split by
// semicolons.
std::string Grid(const std::string& value) {
    std::string line;
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 6; ++r) {
            line += (r ? ";" : (c ? "," : "")) + value;
        }
    }
    return line;
}

// Three pieces with one way to fill the board (as in the rules' tests).
const std::string kUnique = "-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;3;3;1;-1;-1,-1;3;1;1;1;-1,"
                            "-1;3;3;1;1;-1,-1;2;2;-1;-1;-1,-1;-1;2;2;-1;-1,-1;-1;-1;-1;-1;-1,"
                            "-1;-1;-1;-1;-1;-1";

struct LineCase {
    const char* name;
    std::string line;
    int exitCode;
    const char* firstWords;
};

class SolveLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SolveLine, AnswersOrNamesTheProblem) {
    const LineCase& c = GetParam();
    const Answer answer = Solve(c.line);
    EXPECT_EQ(answer.exitCode, c.exitCode) << answer.output;
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(answer.output.rfind(c.firstWords, 0), 0u) << answer.output;
    EXPECT_EQ(std::count(answer.output.begin(), answer.output.end(), '\n'), 1) << answer.output;
}

// Changes only the first match: for "3" in kUnique that is column 3, row 2, the place the messages
// name. The text to replace has to occur, since replace throws when find returns npos.
std::string Replaced(std::string line, const std::string& from, const std::string& to) {
    line.replace(line.find(from), from.size(), to);
    return line;
}

// The names become test names, so they must be unique and made of letters and digits. The string
// with the NUL is given its length of 2, as a plain literal would end before the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, SolveLine,
    ::testing::Values(
        LineCase{"Unique", kUnique, 0, "1 solution, difficulty"},
        LineCase{"IdsWithGaps",
                 "-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;12;12;5;-1;-1,-1;12;5;5;5;-1,"
                 "-1;12;12;5;5;-1,-1;7;7;-1;-1;-1,-1;-1;7;7;-1;-1,-1;-1;-1;-1;-1;-1,"
                 "-1;-1;-1;-1;-1;-1",
                 0, "1 solution"},
        LineCase{"OneCellPiece", LineOf({{5, 3, 4}}), 0, "1 solution"},
        LineCase{"TwoSolutions", LineOf({{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}}), 1,
                 "2 solutions"},
        LineCase{"OnlyLocks", Grid("0"), 1, "0 solutions"},
        LineCase{"NoCells", Grid("-1"), 1, "0 solutions"},
        LineCase{"IdAbove12", Replaced(kUnique, "3", "13"), 2, "not a level: column 3, row 2"},
        LineCase{"HugeId", Grid("147483647"), 2, "not a level: column 1, row 1: value"},
        LineCase{"BelowMinusOne", Replaced(kUnique, "-1", "-2"), 2, "not a level: column 1"},
        LineCase{"EightColumns", kUnique.substr(0, kUnique.rfind(',')), 2,
                 "not a level: 8 columns"},
        LineCase{"TenColumns", kUnique + ",-1", 2, "not a level: more than 9 columns"},
        LineCase{"FiveValues", Replaced(kUnique, "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1"), 2,
                 "not a level: column 1 has 5 values"},
        LineCase{"SevenValues", Replaced(kUnique, "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1;-1"), 2,
                 "not a level: more than 6 rows"},
        LineCase{"NotANumber", Replaced(kUnique, "3", "x"), 2, "not a level: column 3, row 2"},
        LineCase{"Overflow", Replaced(kUnique, "3", "99999999999"), 2, "not a level: column"},
        LineCase{"Empty", "", 2, "not a level: column 1, row 1"},
        LineCase{"VeryLong", std::string(100000, ' ') + kUnique, 2, "not a level: line of"},
        LineCase{"Nul", Replaced(kUnique, "3", std::string("3\0", 2)), 2, "not a level: NUL byte"}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST(SolveCommand, ShowsTheFirstSolutionsOnlyWhenAsked) {
    const std::string two = LineOf({{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}});
    EXPECT_EQ(Solve(two).output.find("solution 1:"), std::string::npos);
    const Answer shown = Solve(two, "--show 1");
    EXPECT_NE(shown.output.find("solution 1:"), std::string::npos);
    EXPECT_EQ(shown.output.find("solution 2:"), std::string::npos);
    // Counting stops at the first solution, so the answer can say only "1 or more", and the exit
    // code is not 0 because that solution is not shown to be the only one.
    const Answer limited = Solve(two, "--limit 1");
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(limited.output.rfind("1 or more solution", 0), 0u) << limited.output;
    EXPECT_EQ(Solve(two, "--limit 0").exitCode, 2);
}

// A level file that is a device or a FIFO is reported, not waited on.
TEST(ValidateCommand, RefusesWhatIsNotARegularFileInsteadOfHanging) {
    const testing::TempFolder folder;
    const std::vector<LevelFile>& files = LevelFiles();
    ASSERT_GE(files.size(), 2u);
    const std::filesystem::path zero = folder / (files[0].name + ".txt");
    const std::filesystem::path fifo = folder / (files[1].name + ".txt");
    std::filesystem::create_symlink("/dev/zero", zero);
    // The mode lets the owner read the FIFO, so the refusal is not about permissions. Opening it
    // to read would block while nobody writes, and /dev/zero never comes to an end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The time-out only ends a hang; a sound run takes well under a second.
    const Answer answer = RunTool("validate " + folder.Path().string(), "timeout 60 ");
    EXPECT_EQ(answer.exitCode, 1) << answer.output;
    EXPECT_NE(answer.output.find(zero.string() + ": not a readable regular file"),
              std::string::npos)
        << answer.output;
    EXPECT_NE(answer.output.find(fifo.string() + ": not a readable regular file"),
              std::string::npos)
        << answer.output;
    EXPECT_NE(answer.output.find(files.back().name + ".txt: missing"), std::string::npos);
}

} // namespace
} // namespace hex::levels
