/*
 * Starts the game directly on one level named by three words. The checks go in stages: form and
 * chapter range, then the level count from the level tables, then the mode record in the saved
 * game. The controller is touched only once all have passed; it then gets the selection, the
 * dialogs are linked back to home and the game is shown.
 */
#include "app/PlayScene.h"

#include "core/DataLevelCsv.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/services/Log.h"
#include "rewards/UIDaily.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"
#include "ui/UILevel.h"
#include "ui/UIMenu.h"

#include <charconv>
#include <optional>

namespace hex::app {

namespace {

using core::Define;

std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12" gives 12, while "12a", "+3", an empty text and a
    // value too large for int give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Define::GameMode> Family(const std::string& name) {
    if (name == "normal")
        return Define::GameMode::normal;
    if (name == "rotate")
        return Define::GameMode::rotate;
    if (name == "daily")
        return Define::GameMode::daily;
    return std::nullopt;
}

int LevelCount(Define::GameMode family, int chapter) {
    const core::DataLevelCsv* levels = core::DataLevelCsv::Instance();
    const auto& list =
        family == Define::GameMode::rotate ? levels->rotateLevelData : levels->allLevelData;
    // Chapters count from 1 and the lists from 0. Daily chapters share the normal list, so chapter
    // 26 reads index 25; a chapter past the end has 0 levels.
    const auto index = static_cast<std::size_t>(chapter - 1);
    return index < list.size() ? static_cast<int>(list[index].size()) : 0;
}

} // namespace

bool StartLevel(ui::UIControl& control, const std::vector<std::string>& play) {
    // The words are read only when there are exactly three, so a shorter list ends in the error
    // below and not in a bad index.
    const auto family = play.size() == 3 ? Family(play[0]) : std::nullopt;
    const auto chapter = play.size() == 3 ? Number(play[1]) : std::nullopt;
    const auto level = play.size() == 3 ? Number(play[2]) : std::nullopt;
    const bool daily = family == Define::GameMode::daily;
    if (!family || !chapter || !level ||
        (daily ? *chapter < 26 || *chapter > 28 : *chapter < 1 || *chapter > 25)) {
        engine::Log::Error("--play: expected normal|rotate CHAPTER (1 to 25) LEVEL or daily "
                           "CHAPTER (26 to 28) LEVEL");
        return false;
    }
    const int count = LevelCount(*family, *chapter);
    if (*level < 1 || *level > count) {
        engine::Log::Error("--play: chapter " + std::to_string(*chapter) + " has levels 1 to " +
                           std::to_string(count));
        return false;
    }

    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    const data::DataGameModeSave* mode = nullptr;
    // A daily chapter needs no record from the progress store, so `mode` stays null for it and
    // UIDaily supplies the record below.
    if (!daily) {
        mode = *family == Define::GameMode::rotate ? progress.GetRotateGameModeData(*chapter)
                                                   : progress.GetGameModeData(*chapter);
        if (!mode) {
            engine::Log::Error("--play: the saved game has no " + play[0] + " mode " +
                               std::to_string(*chapter));
            return false;
        }
    }

    control.gameMode = *family;
    control.mPresentMode = daily ? rewards::UIDaily::ModeRecord(*chapter) : *mode;
    control.mPresentLevelId = *level;
    if (daily) {
        // Today's task when the level is today's, so its win is recorded on the task.
        data::DataGameUserSave& user = data::DataGameUser::Instance()->GetDataGameUser();
        // Bound by reference, so the pointer taken from it below leads to the user's data and not
        // to a local copy.
        std::optional<data::DataGameLevelSave>& task = *chapter == 26   ? user.dailyEasyTask
                                                       : *chapter == 27 ? user.dailyNormalTask
                                                                        : user.dailyHardTask;
        // The stand-by level lives in the controller because mDailyLevel keeps a pointer that must
        // outlast this function.
        control.directDailyLevel = {*level, Define::LevelState::unLock};
        control.mDailyLevel = task && task->id == *level ? &*task : &control.directDailyLevel;
    }

    // The road a player takes to this level, so that the back key walks it back.
    ui::UIHome* home = control.uihome.Get();
    // From a daily level the way back leads straight home; the other families pass through level
    // selection and menu.
    ui::UIDialog* before = home;
    if (!daily) {
        const bool rotate = *family == Define::GameMode::rotate;
        ui::UIDialog* menu = rotate ? control.uirotatemenu.Get() : control.uimenu.Get();
        ui::UIDialog* levels = rotate ? static_cast<ui::UIDialog*>(control.uirotatelevel.Get())
                                      : control.uilevel.Get();
        menu->uiLastDialog = home;
        levels->uiLastDialog = menu;
        before = levels;
    }
    home->HideSilently();
    control.ShowGame(false, before, nullptr);
    return true;
}

} // namespace hex::app
