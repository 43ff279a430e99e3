#include "core/grid/LevelLine.h"

#include "core/grid/HexCell.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hex::grid {
namespace {

struct ValueCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LevelValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LevelValue, Parses) {
    EXPECT_EQ(ParseLevelValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelValue,
    ::testing::Values(ValueCase{"12", 12}, ValueCase{"-1", -1}, ValueCase{" 0 ", 0},
                      ValueCase{"+3", 3}, ValueCase{"\t7\r", 7}, ValueCase{"", std::nullopt},
                      ValueCase{" ", std::nullopt}, ValueCase{"x", std::nullopt},
                      ValueCase{"1x", std::nullopt}, ValueCase{"1 2", std::nullopt},
                      ValueCase{"+-1", std::nullopt}, ValueCase{"1.5", std::nullopt},
                      ValueCase{"99999999999", std::nullopt}),
    hex::testing::CaseName());

TEST(LevelLine, ParsesColumnsOfRows) {
    const std::optional<LevelColumns> columns = ParseLevelLine("-1;0;1,2; 3 ;12");
    ASSERT_TRUE(columns);
    EXPECT_EQ(*columns, (LevelColumns{{-1, 0, 1}, {2, 3, 12}}));
    EXPECT_FALSE(IsFullGrid(*columns));
}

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

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenLevelLine,
    ::testing::Values(BrokenCase{"", "column 1, row 1"}, BrokenCase{"1;2,,3", "column 2, row 1"},
                      BrokenCase{"1;2;", "column 1, row 3"}, BrokenCase{"1;a", "\"a\" is not"},
                      BrokenCase{"1;1;1;1;1;1;1", "more than 6 rows"},
                      BrokenCase{"1,1,1,1,1,1,1,1,1,1", "more than 9 columns"}),
    hex::testing::CaseName());

TEST(LevelLine, FullGridRoundTrips) {
    LevelColumns columns(kColumns, std::vector<int>(kRows, -1));
    columns[0][0] = 0;
    columns[8][5] = 12;
    const std::string line = FormatLevelLine(columns);
    EXPECT_EQ(line.substr(0, 12), "0;-1;-1;-1;-");
    const std::optional<LevelColumns> parsed = ParseLevelLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(IsFullGrid(*parsed));
    EXPECT_EQ(*parsed, columns);
}

} // namespace
} // namespace hex::grid
