#include "data/DataGameUser.h"

#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Clock.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace hex::data {

namespace {

template <class T> std::optional<T> LoadRecord(const char* key) {
    if (GameSaveData* store = GameSaveData::Instance())
        return store->Load<T>(key);
    return std::nullopt;
}

} // namespace

int DataGameUser::Today() const {
    return GetEngine().GetClock().Local().day;
}

void DataGameUser::InitData() {
    // Yesterday, so that the first start shows the login reward and offers the share reward.
    int yesterday = Today() - 1;
    dataGameUserSave =
        LoadRecord<DataGameUserSave>(kUserKey).value_or(DataGameUserSave(yesterday, 5));
    dataFBShareSave = LoadRecord<DataFBShareSave>(kShareKey).value_or(DataFBShareSave(yesterday));
    dataCoinSave = LoadRecord<DataCoinSave>(kCoinKey).value_or(DataCoinSave(5, 0, 0));
    dataContinuousLoginSave =
        LoadRecord<DataContinuousLoginSave>(kLoginKey).value_or(DataContinuousLoginSave{});
    Save();
}

void DataGameUser::Save() {
    if (holdingSaves) {
        saveDue = true;
        return;
    }
    if (GameSaveData* store = GameSaveData::Instance()) {
        store->SaveTogether({{kUserKey, ToJson(dataGameUserSave)},
                             {kShareKey, ToJson(dataFBShareSave)},
                             {kCoinKey, ToJson(dataCoinSave)},
                             {kLoginKey, ToJson(dataContinuousLoginSave)}});
    }
}

std::string DataGameUser::DateText(const engine::CalendarTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

std::string DataGameUser::TodayDate() const {
    return DateText(GetEngine().GetClock().Local());
}

std::string DataGameUser::YesterdayDate() const {
    const engine::CalendarTime today = GetEngine().GetClock().Local();
    const std::chrono::year_month_day day{
        std::chrono::sys_days(std::chrono::year{today.year} / today.month / today.day) -
        std::chrono::days{1}};
    engine::CalendarTime yesterday;
    yesterday.year = static_cast<int>(day.year());
    yesterday.month = static_cast<int>(static_cast<unsigned>(day.month()));
    yesterday.day = static_cast<int>(static_cast<unsigned>(day.day()));
    return DateText(yesterday);
}

void DataGameUser::SetUserLoginTime() {
    dataGameUserSave.loginTime = Today();
    dataGameUserSave.loginDate = TodayDate();
    Save();
}

bool DataGameUser::CanShare() const {
    return Today() != dataFBShareSave.shareTime;
}

void DataGameUser::SetUserShareTime() {
    dataFBShareSave.shareTime = Today();
    Save();
}

void DataGameUser::AddUserTipGifts(int giftnum) {
    dataGameUserSave.tipGifts += giftnum;
    Save();
}

void DataGameUser::SetUserCoins(int coinnum) {
    dataCoinSave.kindOne += coinnum;
    Save();
}

void DataGameUser::AddContinuousLogin(bool iscontinuous) {
    int& days = dataContinuousLoginSave.days;
    days = iscontinuous ? days + 1 : 1;
    if (days > kLoginStreakDays)
        days = 1;
    Save();
}

void DataGameUser::SetUserEasyDailyTask(DataGameLevelSave level) {
    dataGameUserSave.dailyEasyTask = level;
    Save();
}

void DataGameUser::SetUserNormalDailyTask(DataGameLevelSave level) {
    dataGameUserSave.dailyNormalTask = level;
    Save();
}

void DataGameUser::SetUserHardDailyTask(DataGameLevelSave level) {
    dataGameUserSave.dailyHardTask = level;
    Save();
}

void DataGameUser::FinishTask(std::optional<DataGameLevelSave>& task, const char* operation) {
    // Only the daily step gives the tasks; before it there is nothing to finish.
    if (!task) {
        engine::Log::Warning(std::string("DataGameUser.") + operation +
                             ": there is no daily task yet; nothing changed");
        return;
    }
    task->levelState = LevelState::isFinish;
    Save();
}

void DataGameUser::FinishEasyDailyTaskState() {
    FinishTask(dataGameUserSave.dailyEasyTask, "FinishEasyDailyTaskState");
}

void DataGameUser::FinishNormalDailyTaskState() {
    FinishTask(dataGameUserSave.dailyNormalTask, "FinishNormalDailyTaskState");
}

void DataGameUser::FinishHardDailyTaskState() {
    FinishTask(dataGameUserSave.dailyHardTask, "FinishHardDailyTaskState");
}

void DataGameUser::StartNewDay(bool iscontinuous, const std::function<void()>& afterLogin) {
    holdingSaves = true;
    SetUserLoginTime();
    AddContinuousLogin(iscontinuous);
    if (afterLogin)
        afterLogin();
    FinishDailyTimesPlus();
    const DataGameLevelSave level{dataGameUserSave.finishDailyTimes, LevelState::unLock};
    SetUserEasyDailyTask(level);
    SetUserNormalDailyTask(level);
    SetUserHardDailyTask(level);
    holdingSaves = false;
    if (std::exchange(saveDue, false))
        Save();
}

void DataGameUser::FinishDailyTimesPlus() {
    int& times = dataGameUserSave.finishDailyTimes;
    times = times + 1 > kDailyLevels ? 1 : times + 1;
    Save();
}

} // namespace hex::data
