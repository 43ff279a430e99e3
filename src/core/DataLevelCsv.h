#pragma once

#include "data/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace hex::core {

// The level catalogue: reads every level file once when created and hands out one level at a
// time, as columns of values (-1 no cell, 0 lock cell, 1..12 piece id).
class DataLevelCsv : public data::Singleton<DataLevelCsv> {
public:
    std::string conf1 = "1_3_5", conf2 = "2_5_6", conf3 = "3_3_6", conf4 = "4_3_6", conf5 = "5_6_7",
                conf6 = "6_7_8", conf7 = "7_8_9", conf8 = "8_9_10", conf9 = "9_6_10",
                conf10 = "10_7_10", conf11 = "11_7_10", conf12 = "12_5", conf13 = "13_6",
                conf14 = "14_7", conf15 = "15_6_7", conf16 = "16_7_8", conf17 = "17_5_9",
                conf18 = "18_5_9", conf19 = "19_8_9", conf20 = "20_9_10", conf21 = "21_10_11",
                conf22 = "22_8_11", conf23 = "23_8_11", conf24 = "24_6_11", conf25 = "25_6_12",
                conf26 = "26_dailylv1", conf27 = "27_dailylv2", conf28 = "28_dailylv3";
    std::string rconf1 = "r_1_3_5", rconf2 = "r_2_5_6", rconf3 = "r_3_3_6", rconf4 = "r_4_3_6",
                rconf5 = "r_5_6_7", rconf6 = "r_6_7_8", rconf7 = "r_7_8_9", rconf8 = "r_8_9_10",
                rconf9 = "r_9_6_10", rconf10 = "r_10_7_10", rconf11 = "r_11_7_10",
                rconf12 = "r_12_5", rconf13 = "r_13_6", rconf14 = "r_14_7", rconf15 = "r_15_6_7",
                rconf16 = "r_16_7_8", rconf17 = "r_17_5_9", rconf18 = "r_18_5_9",
                rconf19 = "r_19_8_9", rconf20 = "r_20_9_10", rconf21 = "r_21_10_11",
                rconf22 = "r_22_8_11", rconf23 = "r_23_8_11", rconf24 = "r_24_6_11",
                rconf25 = "r_25_6_12";

    // Entry k - 1 holds the level lines of chapter k; line n - 1 is level n.
    std::vector<std::vector<std::string>> allLevelData;
    std::vector<std::vector<std::string>> rotateLevelData;

    // Loads "Level/" + dataName as the next chapter of the normal / rotate list. A missing
    // file still takes its chapter's place, empty, so later chapters keep their numbers.
    void InitData(const std::string& dataName);
    void InitRotateData(const std::string& dataName);

    // Exactly "rotate" picks the rotate list, any other type the normal list. Outside the
    // loaded data, or on a line the game cannot play (a value that is not an integer or above
    // 12, a NUL byte, an overlong line), logs the error and gives no columns.
    std::vector<std::vector<int>> GetLevelData(std::string_view type, int chapter, int level) const;
    // The unparsed line, or "" outside the loaded data.
    std::string GetLevelCsvString(std::string_view type, int chapter, int level) const;

protected:
    void Awake() override;

private:
    void Load(const std::string& dataName, std::vector<std::vector<std::string>>& list,
              std::vector<std::string>& names);
    // The line of a level, or nullptr (after logging) when it is outside the data.
    const std::string* FindLine(std::string_view type, int chapter, int level,
                                const std::string** fileName) const;

    std::vector<std::string> normalFileNames;
    std::vector<std::string> rotateFileNames;
};

} // namespace hex::core
