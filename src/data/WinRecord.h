#pragma once

#include <string_view>

namespace hex::data {

// What a won level of a normal or rotate mode earned. It is stored in one write the moment
// the win is seen, so a game closed or killed before the result is shown loses nothing, and
// the pop-ups that follow show it without paying again.
struct WinRecord {
    static constexpr int kGiftEvery = 10; // every tenth level gives hints at its first win
    static constexpr int kGiftHints = 1;
    static constexpr int kFirstWinDiamonds = 1; // rotate modes only
    static constexpr int kModeCompleteDiamonds = 10;

    int modeId = 0;
    int levelId = 0;
    bool rotate = false;
    bool firstWin = false; // the level was not finished before
    int giftHints = 0;     // paid with this win
    int diamonds = 0;      // paid with this win

    bool Is(int mode, int level, bool inRotate) const {
        return modeId == mode && levelId == level && rotate == inRotate;
    }
};

// Finishes the level, opens the next one, counts the win in the statistics and pays the
// tenth level's gift and a rotate mode's diamonds, all in one write.
WinRecord RecordWin(int modeId, int levelId, bool rotate, std::string_view modeName);

} // namespace hex::data
