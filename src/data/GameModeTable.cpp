/*
 * Supplies the built-in mode rows and turns them into fresh save records. Both families share the
 * rows and differ only in the lock flag NewGameModes picks: modes 2 and 3 start open in Normal and
 * locked in Rotate, while mode 1 starts open and modes 4 to 25 start locked in both. The unlock
 * texts are fixed strings, not computed; from row 4 on, each number is the previous row's number
 * plus that row's levelNum, so row 16 says 820 after row 15's 720 and 100.
 */
#include "data/GameModeTable.h"

#include <array>

namespace hex::data {

namespace {

// clang-format off
constexpr std::array<GameModeRow, 25> kRows = {{
    {1, "Beginner", "block 3 to 5 levels", "0 To Unlock", 60, false, false},
    {2, "Steady", "block 5 to 6 levels", "0 To Unlock", 60, false, true},
    {3, "Proceed", "block 3 to 6 levels", "0 To Unlock", 60, false, true},
    {4, "Colorful", "block 3 to 6 levels", "60 To Unlock", 60, true, true},
    {5, "Proficient", "block 6 to 7 levels", "120 To Unlock", 60, true, true},
    {6, "Champion", "block 7 to 8 levels", "180 To Unlock", 60, true, true},
    {7, "Honor", "block 8 to 9 levels", "240 To Unlock", 60, true, true},
    {8, "Leader", "block 9 to 10 levels", "300 To Unlock", 60, true, true},
    {9, "knight", "block 6 to 10 levels", "360 To Unlock", 60, true, true},
    {10, "Steady B", "block 7 to 10 levels", "420 To Unlock", 60, true, true},
    {11, "Colorful B", "block 7 to 10 levels", "480 To Unlock", 60, true, true},
    {12, "Infatuation 5", "block 5 levels", "540 To Unlock", 60, true, true},
    {13, "Infatuation 6", "block 6 levels", "600 To Unlock", 60, true, true},
    {14, "Infatuation 7", "block 7 levels", "660 To Unlock", 60, true, true},
    {15, "Infatuation", "block 6 to 7 levels", "720 To Unlock", 100, true, true},
    {16, "Expert", "block 7 to 8 levels", "820 To Unlock", 100, true, true},
    {17, "Proceed B", "block 5 to 9 levels", "920 To Unlock", 100, true, true},
    {18, "Proficient B", "block 5 to 9 levels", "1020 To Unlock", 100, true, true},
    {19, "Super Hero", "block 8 to 9 levels", "1120 To Unlock", 100, true, true},
    {20, "Honor B", "block 9 to 10 levels", "1220 To Unlock", 100, true, true},
    {21, "Leader B", "block 10 to 11 levels", "1320 To Unlock", 100, true, true},
    {22, "Colorful C", "block 8 to 11 levels", "1420 To Unlock", 100, true, true},
    {23, "Proficient C", "block 8 to 11 levels", "1520 To Unlock", 100, true, true},
    {24, "Ziza-Designer", "block 6 to 11 levels", "1620 To Unlock", 80, true, true},
    {25, "Ziza-Artist", "block 6 to 12 levels", "1700 To Unlock", 100, true, true},
}};
// clang-format on

} // namespace

// The span views static data, so it stays valid for the whole run.
std::span<const GameModeRow> GameModeTable() {
    return kRows;
}

std::vector<DataGameModeSave> NewGameModes(ModeFamily family, int firstId) {
    std::vector<DataGameModeSave> modes;
    for (const GameModeRow& row : kRows) {
        // A firstId of 24 gives modes 24 and 25; above 25 the list is empty.
        if (row.id < firstId)
            continue;
        bool locked = family == ModeFamily::Normal ? row.lockedNormal : row.lockedRotate;
        // The lock flag goes before levelNum here, unlike in the row; bool and int convert into
        // each other, so a swap could go unnoticed.
        modes.emplace_back(row.id, row.gameModeName, row.gameDesc, row.gameToUnLockDesc, locked,
                           row.levelNum);
    }
    return modes;
}

} // namespace hex::data
