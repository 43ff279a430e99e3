/*
 * Tests the level text format from single values up to whole grids. Values are parsed alone first,
 * then lines of any shape up to the size limits, then grids that must have all 9 columns of 6
 * rows. The refusal tests also check the error text, since it has to lead a person to the faulty
 * place. A last test formats a grid and parses it back.
 */
#include "core/grid/LevelLine.h"

#include "core/grid/HexCell.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hex::grid {
namespace {

// An empty `value` means the text must be refused.
struct ValueCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LevelValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LevelValue, Parses) {
    EXPECT_EQ(ParseLevelValue(GetParam().text), GetParam().value);
}

// Blanks around a number are accepted, blanks inside it are not. The last text has only digits but
// is too large for an int, so it must be refused and not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelValue,
    ::testing::Values(ValueCase{"12", 12}, ValueCase{"-1", -1}, ValueCase{" 0 ", 0},
                      ValueCase{"+3", 3}, ValueCase{"\t7\r", 7}, ValueCase{"", std::nullopt},
                      ValueCase{" ", std::nullopt}, ValueCase{"x", std::nullopt},
                      ValueCase{"1x", std::nullopt}, ValueCase{"1 2", std::nullopt},
                      ValueCase{"+-1", std::nullopt}, ValueCase{"1.5", std::nullopt},
                      ValueCase{"99999999999", std::nullopt}),
    hex::testing::CaseName());

// Commas separate columns and semicolons the rows within one. The result has two columns of three
// rows, which parses as a line but is no full grid.
TEST(LevelLine, ParsesColumnsOfRows) {
    const std::optional<LevelColumns> columns = ParseLevelLine("-1;0;1,2; 3 ;12");
    ASSERT_TRUE(columns);
    EXPECT_EQ(*columns, (LevelColumns{{-1, 0, 1}, {2, 3, 12}}));
    EXPECT_FALSE(IsFullGrid(*columns));
}

// Shared by two suites: BrokenLevelLine looks for `reason` inside the message, BrokenLevelGrid
// wants the whole message to equal it.
struct BrokenCase {
    const char* line;
    const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.reason; }

class BrokenLevelLine : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelLine, FailsWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseLevelLine(GetParam().line, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Positions in the messages count from 1, and an empty value is reported where it stands: `1;2;`
// has its gap in row 3 of column 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenLevelLine,
    ::testing::Values(BrokenCase{"", "column 1, row 1"}, BrokenCase{"1;2,,3", "column 2, row 1"},
                      BrokenCase{"1;2;", "column 1, row 3"}, BrokenCase{"1;a", "\"a\" is not"},
                      BrokenCase{"1;1;1;1;1;1;1", "more than 6 rows"},
                      BrokenCase{"1,1,1,1,1,1,1,1,1,1", "more than 9 columns"},
                      // The game makes one piece per id: a huge id must not reach it.
                      BrokenCase{"1;147483647", "column 1, row 2: value 147483647 is above 12"},
                      BrokenCase{"13", "value 13 is above 12"}),
    hex::testing::CaseName());

TEST(LevelLine, RefusesNulBytesAndLinesLongerThanAnyLevel) {
    std::string error;
    // The length is passed because a plain literal would end at the NUL. That byte has index 2,
    // reported as character 3.
    EXPECT_FALSE(ParseLevelLine(std::string_view("1;\0;2", 5), &error));
    EXPECT_EQ(error, "NUL byte at character 3");
    // One character over the limit, and padded with blanks, so only the length can be at fault.
    const std::string line = "1" + std::string(kMaxLineLength, ' ');
    EXPECT_FALSE(ParseLevelLine(line, &error));
    // `rfind` from position 0 matches only at the start, so this checks the beginning of the
    // message.
    EXPECT_EQ(error.rfind("line of 1025 characters", 0), 0u) << error;
    // Any negative value is an absent cell for the game.
    EXPECT_TRUE(ParseLevelLine("-7;12"));
}

class BrokenLevelGrid : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelGrid, FailsWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseLevelGrid(GetParam().line, &error));
    EXPECT_EQ(error, GetParam().reason);
}

// The level files hold the whole grid in -1, 0 and ids.
INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenLevelGrid,
    ::testing::Values(
        BrokenCase{"1;2", "1 columns, not 9"},
        BrokenCase{"-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,"
                   "-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1",
                   "8 columns, not 9"},
        BrokenCase{"-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,"
                   "-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,"
                   "-1;-1;-1;-1;-1;-1",
                   "column 2 has 5 values, not 6"},
        BrokenCase{"-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,"
                   "-1;-1;-1;-1;-1;-1,-1;-1;-1;-2;-1;-1,-1;-1;-1;-1;-1;-1,-1;-1;-1;-1;-1;-1,"
                   "-1;-1;-1;-1;-1;-1",
                   "column 6, row 4: value -2 is below -1"}),
    hex::testing::CaseName());

TEST(LevelLine, FullGridRoundTrips) {
    // The first and last cells get the lowest and highest values of a present cell, so swapped
    // rows and columns or a lost end would show.
    LevelColumns columns(kColumns, std::vector<int>(kRows, -1));
    columns[0][0] = 0;
    columns[8][5] = 12;
    const std::string line = FormatLevelLine(columns);
    // Twelve characters reach into the fifth value and show that the rows of one column are
    // written next to each other.
    EXPECT_EQ(line.substr(0, 12), "0;-1;-1;-1;-");
    const std::optional<LevelColumns> parsed = ParseLevelGrid(line);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(IsFullGrid(*parsed));
    EXPECT_EQ(*parsed, columns);
}

} // namespace
} // namespace hex::grid
