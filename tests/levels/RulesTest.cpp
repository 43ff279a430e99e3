/*
 * Tests the level rules at three depths: CheckLevel on one level, CheckFile on the text of a whole
 * file, and CheckOrder on the rise in difficulty from block to block. Levels are drawn cell by
 * cell with LineOf or written out as full lines, and are judged against small LevelFile
 * descriptions made for the test. The helpers Check and Has reduce most cases to one question:
 * does some reported problem contain this text?
 */
#include "levels/Rules.h"

#include "LevelFixtures.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hex::levels {
namespace {

using test::LineOf;

// Three pieces (a bent 4, a 3 and a 4) with one way to fill the board.
const std::string kUnique = "-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;3;3;1;-1;-1,-1;3;1;1;1;-1,"
                            "-1;3;3;1;1;-1,-1;2;2;-1;-1;-1,-1;-1;2;2;-1;-1,-1;-1;-1;-1;-1;-1,"
                            "-1;-1;-1;-1;-1;-1";

// The last three numbers are the lowest and highest piece count and the number of lines. This file
// allows no lock cells.
const LevelFile kEasyFile{"test", Family::Normal, 1, 3, 5, 2};
// Accepts two pieces, so that the two-piece level Tall is not also out of range.
const LevelFile kLockFile{"test", Family::Normal, 4, 2, 5, 2};
const LevelFile kRotateFile{"test", Family::Rotate, 4, 3, 5, 2};

// EXPECT_TRUE notes a failure but does not stop, so a line that fails to parse returns a
// stand-alone problem here and the empty optional is not dereferenced.
std::vector<std::string> Check(const std::string& line, const LevelFile& file,
                               LevelReport* report = nullptr) {
    const std::optional<Level> level = Level::FromLine(line);
    EXPECT_TRUE(level) << line;
    return level ? CheckLevel(*level, file, report) : std::vector<std::string>{"unreadable"};
}

// Looks for part of a message, so a case passes even when its level breaks further rules as well.
bool Has(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The empty problem list alone would not show that the report was filled in, so its numbers are
// checked too.
TEST(Rules, AGoodLevelPasses) {
    LevelReport report;
    EXPECT_TRUE(Check(kUnique, kEasyFile, &report).empty());
    EXPECT_EQ(report.pieces, 3);
    EXPECT_EQ(report.solutions, 1u);
    EXPECT_GE(report.difficulty, 3u);
}

// `name` becomes the name of the test, so it must be unique and made of letters, digits or
// underscores. `problem` is a fragment of the expected message.
struct BrokenLevel {
    const char* name;
    std::string line;
    LevelFile file;
    const char* problem;
};

void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.name; }

class RulesBroken : public testing::TestWithParam<BrokenLevel> {};

TEST_P(RulesBroken, AreReported) {
    EXPECT_TRUE(Has(Check(GetParam().line, GetParam().file), GetParam().problem))
        << GetParam().name;
}

// The two strips are the same level under both families: three pieces in one column of six cells
// can be stacked in 3! = 6 orders. Each of the other levels is drawn to break the rule its name
// points at, such as SplitPiece, where a cell of piece 2 lies between the two cells of piece 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, RulesBroken,
    testing::Values(
        // Pieces of 1, 2 and 3 cells in a column go in any order.
        BrokenLevel{"Strip",
                    LineOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}}),
                    kEasyFile, "more than one solution"},
        // Every rotate level below twelve pieces needs one solution too.
        BrokenLevel{"RotateStrip",
                    LineOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}}),
                    kRotateFile, "more than one solution"},
        BrokenLevel{"Twins", LineOf({{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}, {1, 5, 3}}),
                    kEasyFile, "same shape"},
        BrokenLevel{"Lock", LineOf({{1, 1, 1}, {1, 2, 0}, {1, 3, 2}, {1, 4, 2}, {1, 5, 3}}),
                    kEasyFile, "lock cells in a mode without locks"},
        BrokenLevel{"SplitPiece", LineOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 1}, {1, 4, 3}}), kEasyFile,
                    "piece 1 is not connected"},
        BrokenLevel{"Gap", LineOf({{1, 1, 1}, {1, 2, 3}, {1, 3, 4}}), kEasyFile,
                    "piece id 2 is missing"},
        BrokenLevel{"SplitBoard", LineOf({{1, 1, 1}, {1, 2, 2}, {1, 4, 3}}), kEasyFile,
                    "board is not connected"},
        BrokenLevel{"TooFew", LineOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}}), kEasyFile,
                    "2 pieces, outside 3..5"},
        // Seven cells over six rows reaching a lower column: taller than the tray.
        BrokenLevel{"Tall",
                    LineOf({{1, 1, 1},
                            {1, 2, 1},
                            {1, 3, 1},
                            {1, 4, 1},
                            {1, 5, 1},
                            {1, 6, 1},
                            {2, 6, 1},
                            {3, 6, 2}}),
                    kLockFile, "do not fit the tray"}),
    [](const testing::TestParamInfo<BrokenLevel>& param) { return std::string(param.param.name); });

TEST(Rules, TurnedCopiesCountAsTheSameShapeInTheRotateFamily) {
    // An upright and a slanted pair: different by translation, equal by turning.
    const std::string line =
        LineOf({{1, 1, 1}, {1, 2, 1}, {2, 2, 2}, {3, 3, 2}, {2, 3, 3}, {2, 4, 3}, {2, 5, 3}});
    // The line is the same in both checks and its three pieces are within both ranges, so the
    // family decides the outcome.
    EXPECT_FALSE(Has(Check(line, kLockFile), "same shape"));
    EXPECT_TRUE(Has(Check(line, kRotateFile), "same shape"));
}

TEST(Rules, FilesAreCheckedAcrossTheirLines) {
    const LevelFile file{"test", Family::Normal, 1, 3, 3, 3};
    // Three copies without a final line end: the count of lines is right, which leaves the repeats
    // and the missing end to be found.
    const FileReport report = CheckFile(file, kUnique + "\n" + kUnique + "\n" + kUnique, 1);
    const auto has = [&](int line, const std::string& text) {
        for (const FileProblem& p : report.problems) {
            if (p.line == line && p.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(0, "no line end"));
    EXPECT_TRUE(has(2, "repeats an earlier line"));
    EXPECT_TRUE(has(3, "repeats an earlier line"));
    // The first copy is not blamed, only the later ones.
    EXPECT_FALSE(has(1, "repeats"));
    EXPECT_EQ(report.levels.size(), 3u);

    // One line where three are expected. The ASSERT guards the call to front(), and the message
    // must come first in the list.
    const FileReport shortFile = CheckFile(file, kUnique + "\n", 2);
    ASSERT_FALSE(shortFile.problems.empty());
    EXPECT_EQ(shortFile.problems.front().message, "1 lines, expected 3");

    // A line the parser refuses is reported with the parser's reason.
    const FileReport unreadable = CheckFile(file, kUnique + "\n" + LineOf({{1, 1, 13}}) + "\n", 1);
    bool named = false;
    for (const FileProblem& p : unreadable.problems) {
        named = named || (p.line == 2 && p.message == "column 1, row 1: value 13 is above 12, "
                                                      "the highest piece id");
    }
    EXPECT_TRUE(named);
}

TEST(Rules, TwelveTurnedPiecesNeedOneSolutionToo) {
    // Twelve pieces on 47 cells and 7 locks, with thousands of solutions.
    const std::string line = "12;4;4;4;11;3,12;12;11;11;3;3,5;5;12;8;8;8,5;0;0;0;8;7,5;5;1;1;7;7,"
                             "6;6;0;1;1;7,6;0;6;2;2;2,10;10;10;0;9;2,0;10;10;9;9;9";
    // The range of 12 to 12 pieces and the single line fit this level exactly, so neither adds a
    // problem of its own.
    const LevelFile twelve{"test", Family::Rotate, 25, 12, 12, 1};
    const FileReport report = CheckFile(twelve, line + "\n", 1);
    // Exactly one problem means that shapes, locks, connection and tray all pass, and the number
    // of solutions is the only thing refused.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems.front().line, 1);
    EXPECT_EQ(report.problems.front().message, "more than one solution");
}

// `pieces` and `effort` hold one entry per block and must have the same length. `problems` lists
// the expected messages, each with its line number in front.
struct OrderCase {
    const char* name;
    std::vector<int> pieces;           // per block of ten
    std::vector<std::uint64_t> effort; // per block of ten
    std::vector<std::string> problems;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RulesOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(RulesOrder, BlocksRise) {
    const OrderCase& c = GetParam();
    // The line count follows from the number of blocks: four blocks of ten make a file of 40
    // lines, so the last line is 40.
    const LevelFile file{
        "test", Family::Normal, 1, 3, 5, static_cast<int>(c.pieces.size()) * kBlockSize};
    std::vector<LevelReport> levels;
    for (std::size_t b = 0; b < c.pieces.size(); ++b) {
        for (int i = 0; i < kBlockSize; ++i) {
            // Effort rises by one from level to level, which adds the same 4.5 to each block's
            // average. Comparing two blocks therefore comes down to their `effort` entries: 19 and
            // 12 give averages of 23.5 and 16.5.
            levels.push_back({c.pieces[b], 0, 1, c.effort[b] + static_cast<std::uint64_t>(i), 0});
        }
    }
    std::vector<FileProblem> problems;
    CheckOrder(file, levels, problems);
    std::vector<std::string> messages;
    for (const FileProblem& p : problems) {
        messages.push_back(std::to_string(p.line) + ": " + p.message);
    }
    // Compares the whole list, so an extra message or another order fails too.
    EXPECT_EQ(messages, c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RulesOrder,
    testing::Values(
        OrderCase{"Rising", {3, 4, 5}, {5, 9, 30}, {}},
        OrderCase{"Easier",
                  {3, 4, 5},
                  {5, 19, 12},
                  {"21: block of levels 21.. is easier on average than the block before"}},
        // Piece counts may dip between blocks, never below the first or above the last.
        OrderCase{"Dip", {3, 5, 4, 5}, {5, 9, 10, 12}, {}},
        OrderCase{"Fewer",
                  {4, 3, 4, 5},
                  {5, 9, 10, 12},
                  {"1: the file does not start at the low end of its piece range",
                   "11: block of levels 11.. has fewer pieces on average than the first block"}},
        OrderCase{"More",
                  {3, 5, 5, 4},
                  {5, 9, 10, 12},
                  {"40: the file does not end at the top of its piece range",
                   "11: block of levels 11.. has more pieces on average than the last block",
                   "21: block of levels 21.. has more pieces on average than the last block"}},
        OrderCase{"NoTop",
                  {3, 4, 4},
                  {1, 2, 3},
                  {"30: the file does not end at the top of its piece range"}}),
    [](const testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace hex::levels
