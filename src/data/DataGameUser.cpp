/*
 * Holds four small records in memory and stores them as one group. InitData fills them from the
 * save store or from defaults; after that a change takes the same path: ReadAgain retries loads
 * that failed, a field is altered, and Save hands all four texts to the store. StartNewDay chains
 * several of these changes and holds their saves back, so the day begins with a single write.
 */
#include "data/DataGameUser.h"

#include "data/Counter.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Clock.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include <algorithm>

namespace hex::data {

namespace {

// ReadAgain looks for failed loads among these keys, so a record added to InitData and Save needs
// its key here too.
const char* const kKeys[] = {DataGameUser::kUserKey, DataGameUser::kShareKey,
                             DataGameUser::kCoinKey, DataGameUser::kLoginKey};

// The stored record, or `fallback` when there is none; a record that could not be read
// keeps what is held (the fallback on the first load).
template <class T> void LoadRecord(const char* key, T& held, T fallback, bool initialised) {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<T> loaded;
    if (store)
        loaded = store->Load<T>(key);
    // With no store at all the fallback is taken on later loads too, replacing what is held.
    if (loaded)
        held = std::move(*loaded);
    else if (!initialised || !store || !store->Unreadable(key))
        held = std::move(fallback);
}

} // namespace

int DataGameUser::Today() const {
    return GetEngine().GetClock().Local().day;
}

void DataGameUser::InitData() {
    // Yesterday, so that the first start shows the login reward and offers the share reward.
    int yesterday = Today() - 1;
    // On the first of a month yesterday is 0; no day of the month equals it, so CanShare still
    // answers true.
    LoadRecord(kUserKey, dataGameUserSave, DataGameUserSave(yesterday, 5), initialised);
    LoadRecord(kShareKey, dataFBShareSave, DataFBShareSave(yesterday), initialised);
    LoadRecord(kCoinKey, dataCoinSave, DataCoinSave(5, 0, 0), initialised);
    LoadRecord(kLoginKey, dataContinuousLoginSave, DataContinuousLoginSave{}, initialised);
    initialised = true;
    Save();
}

void DataGameUser::ReadAgain() {
    GameSaveData* store = GameSaveData::Instance();
    // One failed key reloads all four records, which is why callers do this before their change:
    // done afterwards, it would put the stored value back over the new one.
    if (store &&
        std::ranges::any_of(kKeys, [&](const char* key) { return store->Unreadable(key); }))
        InitData();
}

void DataGameUser::Save() {
    if (holdingSaves) {
        saveDue = true;
        return;
    }
    if (GameSaveData* store = GameSaveData::Instance()) {
        // If one of the four keys may not be written, SaveTogether drops the whole group, so the
        // stored records stay in step with each other.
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
    // Going through sys_days carries the step over month and year ends: 2027-01-01 gives
    // 2026-12-31, and 2026-03-01 gives 2026-02-28.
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
    ReadAgain();
    dataGameUserSave.loginTime = Today();
    dataGameUserSave.loginDate = TodayDate();
    Save();
}

// By the whole date, so a share a month later on the same day of the month pays again; a
// save without the date falls back to the day of the month.
bool DataGameUser::CanShare() const {
    if (!dataFBShareSave.shareDate.empty())
        return TodayDate() != dataFBShareSave.shareDate;
    return Today() != dataFBShareSave.shareTime;
}

void DataGameUser::SetUserShareTime() {
    ReadAgain();
    dataFBShareSave.shareTime = Today();
    dataFBShareSave.shareDate = TodayDate();
    Save();
}

void DataGameUser::AddUserTipGifts(int giftnum) {
    ReadAgain();
    dataGameUserSave.tipGifts = AddSaturated(dataGameUserSave.tipGifts, giftnum);
    Save();
}

void DataGameUser::SetUserCoins(int coinnum) {
    ReadAgain();
    dataCoinSave.kindOne = AddSaturated(dataCoinSave.kindOne, coinnum);
    Save();
}

void DataGameUser::AddContinuousLogin(bool iscontinuous) {
    ReadAgain();
    // A streak of 6 goes on to 7; the next continuous day makes 8 and wraps to 1, the value a
    // broken streak also gets.
    int& days = dataContinuousLoginSave.days;
    days = iscontinuous ? AddSaturated(days, 1) : 1;
    if (days > kLoginStreakDays)
        days = 1;
    Save();
}

void DataGameUser::SetUserEasyDailyTask(DataGameLevelSave level) {
    ReadAgain();
    dataGameUserSave.dailyEasyTask = level;
    Save();
}

void DataGameUser::SetUserNormalDailyTask(DataGameLevelSave level) {
    ReadAgain();
    dataGameUserSave.dailyNormalTask = level;
    Save();
}

void DataGameUser::SetUserHardDailyTask(DataGameLevelSave level) {
    ReadAgain();
    dataGameUserSave.dailyHardTask = level;
    Save();
}

void DataGameUser::FinishTask(std::optional<DataGameLevelSave>& task, const char* operation) {
    // The reload may fill or empty the optional that task refers to, but it is assigned in place,
    // so the reference stays valid and the check below sees the fresh value.
    ReadAgain();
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
    // Built after the counter has advanced, so the tasks carry the new number: a counter of 0
    // becomes 1, and all three tasks start at 1 and unlocked.
    const DataGameLevelSave level{dataGameUserSave.finishDailyTimes, LevelState::unLock};
    SetUserEasyDailyTask(level);
    SetUserNormalDailyTask(level);
    SetUserHardDailyTask(level);
    holdingSaves = false;
    // The hold is lifted first, or Save would only mark itself due again.
    if (std::exchange(saveDue, false))
        Save();
}

void DataGameUser::FinishDailyTimesPlus() {
    ReadAgain();
    int& times = dataGameUserSave.finishDailyTimes;
    // Runs from 1 to 210 and round again: 209 gives 210, 210 gives 1.
    times = AddSaturated(times, 1) > kDailyLevels ? 1 : times + 1;
    Save();
}

} // namespace hex::data
