/*
 * Checks how the level catalogue loads its text files and answers requests by type, chapter and
 * level. The fixture points a fresh host's resources at a temporary folder. A test writes its
 * files there and then asks for DataLevelCsv::Instance(), which reads both lists at that moment,
 * so files must be written, replaced or removed before that call. Values are parsed later, when a
 * level is requested, so a bad value is logged by the request and not by the load.
 */
#include "core/DataLevelCsv.h"

#include "data/Define.h"
#include "platform/engine/services/Log.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "platform/engine/services/Resources.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>

namespace hex::core {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A catalogue over a folder of small level files written by each test.
class DataLevelCsvTest : public ::testing::Test {
protected:
    // The catalogue asks for names such as Level/3_3_6 below the assets folder, so the Level
    // folder must exist before a test writes into it.
    DataLevelCsvTest() {
        host = std::make_unique<testing::TestHost>();
        std::filesystem::create_directories(folder / "Level");
        host->GetEngine().GetResources().SetAssetsFolder(folder.Path());
    }

    // Binary mode keeps line ends exactly as given, which the Windows test depends on. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // read. Writing a name again replaces its text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "Level" / (name + ".txt"), std::ios::binary) << text;
    }

    // Every file of both lists, each with one level whose first value tells its chapter: an
    // absent cell, which any negative number is (-k for chapter k, -100 - k in the rotate list).
    void WriteAll() {
        // File 3_3_6 has index 2 and holds "-3;-1", while r_3_3_6 holds "-103;-1", so a value read
        // back shows both the list and the chapter it came from.
        for (std::size_t i = 0; i < kNormal.size(); ++i) {
            Write(kNormal[i], "-" + std::to_string(i + 1) + ";-1\n");
        }
        for (std::size_t i = 0; i < kRotate.size(); ++i) {
            Write(kRotate[i], "-" + std::to_string(101 + i) + ";-1\n");
        }
    }

    // The position in the list is the chapter less one, so the order matters and must match the
    // order in which the catalogue keeps its chapters.
    static inline const std::vector<std::string> kNormal{
        "1_3_5",   "2_5_6",   "3_3_6",   "4_3_6",   "5_6_7",       "6_7_8",       "7_8_9",
        "8_9_10",  "9_6_10",  "10_7_10", "11_7_10", "12_5",        "13_6",        "14_7",
        "15_6_7",  "16_7_8",  "17_5_9",  "18_5_9",  "19_8_9",      "20_9_10",     "21_10_11",
        "22_8_11", "23_8_11", "24_6_11", "25_6_12", "26_dailylv1", "27_dailylv2", "28_dailylv3"};
    // Three shorter than the normal list: the daily files have no rotate counterpart, so rotate
    // chapters end at 25.
    static inline const std::vector<std::string> kRotate{
        "r_1_3_5",   "r_2_5_6",   "r_3_3_6",   "r_4_3_6",   "r_5_6_7",  "r_6_7_8",   "r_7_8_9",
        "r_8_9_10",  "r_9_6_10",  "r_10_7_10", "r_11_7_10", "r_12_5",   "r_13_6",    "r_14_7",
        "r_15_6_7",  "r_16_7_8",  "r_17_5_9",  "r_18_5_9",  "r_19_8_9", "r_20_9_10", "r_21_10_11",
        "r_22_8_11", "r_23_8_11", "r_24_6_11", "r_25_6_12"};

    // Declared before the host and so destroyed after it: the files are there for as long as the
    // host is.
    testing::TempFolder folder;
    std::unique_ptr<testing::TestHost> host;
};

TEST_F(DataLevelCsvTest, LoadsBothListsInChapterOrder) {
    WriteAll();
    // The capture has to start before Instance(), since the load messages checked below are
    // written during that call.
    LogCapture log;
    DataLevelCsv* catalogue = DataLevelCsv::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->allLevelData.size(), 28u);
    EXPECT_EQ(catalogue->rotateLevelData.size(), 25u);
    for (int chapter = 1; chapter <= 28; ++chapter) {
        // Commas part the columns and semicolons the cells of one column, so the file's single
        // line reads as one column of two cells.
        EXPECT_EQ(catalogue->GetLevelData("normal", chapter, 1),
                  (std::vector<std::vector<int>>{{-chapter, -1}}));
    }
    for (int chapter = 1; chapter <= 25; ++chapter) {
        EXPECT_EQ(catalogue->GetLevelData("rotate", chapter, 1),
                  (std::vector<std::vector<int>>{{-100 - chapter, -1}}));
    }
    EXPECT_EQ(catalogue->rconf25, "r_25_6_12");
    EXPECT_EQ(catalogue->conf26, "26_dailylv1");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DataLevelCsv InitData dataName = r_14_7"));
    // The count is taken before blank lines are dropped: one line with its line end splits into
    // the line and an empty rest.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "lines.count = 2"));
    // The normal files 15.. come after the first fourteen rotate files.
    const auto& lines = log.Lines();
    // Gives the index of the first message with exactly this text, or the number of messages when
    // there is none. A missing first message therefore fails the comparisons below, as no index is
    // larger.
    const auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text == text) {
                return i;
            }
        }
        return lines.size();
    };
    EXPECT_LT(at("DataLevelCsv InitData dataName = r_14_7"),
              at("DataLevelCsv InitData dataName = 15_6_7"));
    EXPECT_LT(at("DataLevelCsv InitData dataName = r_25_6_12"),
              at("DataLevelCsv InitData dataName = 26_dailylv1"));
}

TEST_F(DataLevelCsvTest, WindowsLineEndsAndBlankLinesAreSkipped) {
    WriteAll();
    // Split at the line feeds this gives six pieces, three of them blank once the carriage returns
    // are gone. Levels are numbered by the lines that remain, so level 2 is "3;4" although it
    // stands third in the file.
    Write("1_3_5", "1;2\r\n\r\n3;4\r\n\n5\r\n");
    LogCapture log;
    DataLevelCsv* catalogue = DataLevelCsv::Instance();
    EXPECT_EQ(catalogue->allLevelData[0], (std::vector<std::string>{"1;2", "3;4", "5"}));
    EXPECT_EQ(catalogue->GetLevelData("normal", 1, 2), (std::vector<std::vector<int>>{{3, 4}}));
    EXPECT_EQ(catalogue->GetLevelCsvString("normal", 1, 3), "5");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "lines.count = 6"));
}

// Zero can stand for the empty level because the first values written by WriteAll are all
// negative.
struct TypeCase {
    const char* type;
    int chapter;
    int expected; // first value of the level, 0 for the empty level
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << '"' << c.type << "\" chapter " << c.chapter;
}

class DataLevelCsvTypes : public DataLevelCsvTest,
                          public ::testing::WithParamInterface<TypeCase> {};

// The comparison is exact: "Rotate" with a capital and the empty string both read the normal list.
// Rotate chapter 26 gives the empty level and does not fall back to the normal list, which has a
// chapter 26.
TEST_P(DataLevelCsvTypes, OnlyRotateSelectsTheRotateList) {
    WriteAll();
    const TypeCase& c = GetParam();
    const auto level = DataLevelCsv::Instance()->GetLevelData(c.type, c.chapter, 1);
    if (c.expected == 0) {
        EXPECT_TRUE(level.empty());
    } else {
        ASSERT_FALSE(level.empty());
        EXPECT_EQ(level[0][0], c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, DataLevelCsvTypes,
                         ::testing::Values(TypeCase{"daily", 26, -26}, TypeCase{"normal", 26, -26},
                                           TypeCase{"Rotate", 3, -3}, TypeCase{"", 2, -2},
                                           TypeCase{"rotate", 3, -103}, TypeCase{"rotate", 26, 0}),
                         hex::testing::CaseName());

// The names double as the type strings passed to GetLevelData. The two numbers are pinned as well,
// so reordering those enumerators shows up here.
TEST_F(DataLevelCsvTest, TypeStringsAreTheModeNames) {
    EXPECT_EQ(GameModeName(Define::GameMode::normal), "normal");
    EXPECT_EQ(GameModeName(Define::GameMode::daily), "daily");
    EXPECT_EQ(GameModeName(Define::GameMode::rotate), "rotate");
    EXPECT_EQ(static_cast<int>(Define::LevelState::isFinish), 2);
    EXPECT_EQ(static_cast<int>(Define::ScrollType::both), 2);
}

struct OutsideCase {
    const char* type;
    int chapter;
    int level;
};

void PrintTo(const OutsideCase& c, std::ostream* os) {
    *os << '"' << c.type << "\" chapter " << c.chapter << " level " << c.level;
}

class DataLevelCsvOutside : public DataLevelCsvTest,
                            public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(DataLevelCsvOutside, LogsAndGivesTheEmptyLevel) {
    WriteAll();
    DataLevelCsv* catalogue = DataLevelCsv::Instance();
    const OutsideCase& c = GetParam();
    // Started after the load, so the error can only come from the requests below.
    LogCapture log;
    EXPECT_TRUE(catalogue->GetLevelData(c.type, c.chapter, c.level).empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "GetLevelData chapter = " + std::to_string(c.chapter) +
                                          ", level = " + std::to_string(c.level)));
    EXPECT_EQ(catalogue->GetLevelCsvString(c.type, c.chapter, c.level), "");
}

// One past the end of each list, chapter 0, a negative chapter, level 0, and level 2 of a file
// with one level. Chapters and levels both count from 1.
INSTANTIATE_TEST_SUITE_P(Requests, DataLevelCsvOutside,
                         ::testing::Values(OutsideCase{"rotate", 26, 1},
                                           OutsideCase{"normal", 29, 1},
                                           OutsideCase{"normal", 0, 1}, OutsideCase{"normal", 1, 0},
                                           OutsideCase{"normal", 1, 2},
                                           OutsideCase{"daily", -3, 1}),
                         hex::testing::CaseName());

TEST_F(DataLevelCsvTest, AMissingFileKeepsItsChapterEmpty) {
    WriteAll();
    // Removed before the catalogue is made. Its place, index 2, must stay as an empty list, for
    // otherwise chapter 4 would move down and answer as chapter 3.
    std::filesystem::remove(folder / "Level" / "3_3_6.txt");
    LogCapture log;
    DataLevelCsv* catalogue = DataLevelCsv::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level/3_3_6"));
    ASSERT_EQ(catalogue->allLevelData.size(), 28u);
    EXPECT_TRUE(catalogue->allLevelData[2].empty());
    EXPECT_TRUE(catalogue->GetLevelData("normal", 3, 1).empty());
    EXPECT_EQ(catalogue->GetLevelData("normal", 4, 1), (std::vector<std::vector<int>>{{-4, -1}}));
}

TEST_F(DataLevelCsvTest, AValueThatIsNoIntegerGivesTheEmptyLevel) {
    WriteAll();
    // Level 1 is sound with two columns, level 2 has a letter, level 3 an empty cell, level 4 a
    // number above the limit, and level 5 the largest value accepted, 12. One bad value empties
    // its whole level but leaves the others readable.
    Write("2_5_6", "1;2,3\n1;x,3\n1;;3\n1;147483647\n12;-1\n");
    DataLevelCsv* catalogue = DataLevelCsv::Instance();
    LogCapture log;
    EXPECT_TRUE(catalogue->GetLevelData("normal", 2, 2).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level 2 of Level/2_5_6"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1;x,3"));
    EXPECT_TRUE(catalogue->GetLevelData("normal", 2, 3).empty());
    // The text of a level is handed out as it stands, even when it cannot be parsed.
    EXPECT_EQ(catalogue->GetLevelCsvString("normal", 2, 2), "1;x,3");
    EXPECT_EQ(catalogue->GetLevelData("normal", 2, 1),
              (std::vector<std::vector<int>>{{1, 2}, {3}}));
    // A piece id beyond the colours is refused before anything is made for it.
    EXPECT_TRUE(catalogue->GetLevelData("normal", 2, 4).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value 147483647 is above 12"));
    EXPECT_EQ(catalogue->GetLevelData("normal", 2, 5), (std::vector<std::vector<int>>{{12, -1}}));
}

} // namespace
} // namespace hex::core
