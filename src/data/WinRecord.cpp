/*
 * Settles a won level in one pass: it saves the finish, opens the next level, counts the win and
 * pays rewards. Whether this is the first win is read before the level is marked finished, since
 * afterwards a repeat would look the same. The returned record tells the caller what was paid.
 */
#include "data/WinRecord.h"

#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "data/GameSaveData.h"

#include <algorithm>

namespace hex::data {

namespace {

int FinishedLevels(const DataGameModeSave* mode) {
    if (!mode)
        return 0;
    return static_cast<int>(std::count_if(mode->levels.begin(), mode->levels.end(), [](auto& l) {
        return l.levelState == LevelState::isFinish;
    }));
}

} // namespace

WinRecord RecordWin(int modeId, int levelId, bool rotate, std::string_view modeName) {
    SaveBatch oneWrite;
    DataGameProgress& progress = *DataGameProgress::Instance();
    WinRecord win{.modeId = modeId, .levelId = levelId, .rotate = rotate};
    const DataGameLevelSave* level = rotate ? progress.GetRotateGameLevelData(modeId, levelId)
                                            : progress.GetGameLevelData(modeId, levelId);
    // A level with no saved entry is not a first win, so it pays nothing.
    win.firstWin = level && level->levelState != LevelState::isFinish;
    if (rotate) {
        progress.SetRotateGameModeLevelFinish(modeId, levelId);
        progress.OpenRotateNextLevel(modeId, levelId);
    } else {
        progress.SetGameModeLevelFinish(modeId, levelId);
        progress.OpenNextLevel(modeId, levelId);
    }
    if (DataStatistics* statistics = DataStatistics::Instance())
        statistics->WinBattle(modeName);
    DataGameUser& user = *DataGameUser::Instance();
    // First wins of levels 10, 20, 30 and so on pass.
    if (win.firstWin && levelId % WinRecord::kGiftEvery == 0) {
        win.giftHints = WinRecord::kGiftHints;
        user.AddUserTipGifts(win.giftHints);
    }
    if (win.firstWin && rotate) {
        const DataGameModeSave* mode = progress.GetRotateGameModeData(modeId);
        // Counted after the finish call above, so the level just won can complete the mode: that
        // pays 1 + 10 = 11 diamonds.
        const bool complete = mode && FinishedLevels(mode) == mode->levelNum;
        win.diamonds =
            WinRecord::kFirstWinDiamonds + (complete ? WinRecord::kModeCompleteDiamonds : 0);
        user.SetUserCoins(win.diamonds);
    }
    return win;
}

} // namespace hex::data
