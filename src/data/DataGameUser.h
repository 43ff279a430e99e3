#pragma once

#include "data/DataGameModeSave.h"
#include "data/Record.h"
#include "data/Singleton.h"

#include "platform/engine/services/Clock.h"

#include <functional>
#include <optional>
#include <string>

namespace hex::data {

// The player's hints, daily counter and today's three daily levels (none before the first
// daily step). loginTime is the day of the month of the last daily step, loginDate its
// whole local date ("2026-12-24"; empty in saves written before it was kept).
struct DataGameUserSave {
    int loginTime = 0;
    int tipGifts = 0;
    int finishDailyTimes = 0;
    std::optional<DataGameLevelSave> dailyEasyTask;
    std::optional<DataGameLevelSave> dailyNormalTask;
    std::optional<DataGameLevelSave> dailyHardTask;
    std::string loginDate;

    DataGameUserSave() = default;
    DataGameUserSave(int time, int tipgifts) : loginTime(time), tipGifts(tipgifts) {}

    static constexpr std::tuple kMembers{
        Member("loginTime", &DataGameUserSave::loginTime),
        Member("tipGifts", &DataGameUserSave::tipGifts),
        Member("finishDailyTimes", &DataGameUserSave::finishDailyTimes),
        Member("dailyEasyTask", &DataGameUserSave::dailyEasyTask),
        Member("dailyNormalTask", &DataGameUserSave::dailyNormalTask),
        Member("dailyHardTask", &DataGameUserSave::dailyHardTask),
        Member("loginDate", &DataGameUserSave::loginDate)};
};

// The day of the month of the last rewarded share, and its whole local date ("2026-12-24";
// empty in saves written before it was kept).
struct DataFBShareSave {
    int shareTime = 0;
    std::string shareDate;

    DataFBShareSave() = default;
    explicit DataFBShareSave(int time) : shareTime(time) {}

    static constexpr std::tuple kMembers{Member("shareTime", &DataFBShareSave::shareTime),
                                         Member("shareDate", &DataFBShareSave::shareDate)};
};

// kindOne is the diamonds; the other two kinds are stored and never used.
struct DataCoinSave {
    int kindOne = 0;
    int kindTwo = 0;
    int kindThree = 0;

    DataCoinSave() = default;
    DataCoinSave(int one, int two, int three) : kindOne(one), kindTwo(two), kindThree(three) {}

    static constexpr std::tuple kMembers{Member("kindOne", &DataCoinSave::kindOne),
                                         Member("kindTwo", &DataCoinSave::kindTwo),
                                         Member("kindThree", &DataCoinSave::kindThree)};
};

// Consecutive login days, 1 to 7 once the first daily step has run.
struct DataContinuousLoginSave {
    int days = 0;

    static constexpr std::tuple kMembers{Member("days", &DataContinuousLoginSave::days)};
};

// The player's own state: hints, diamonds, login days, the daily tasks and the share day.
// Every change saves the four records at once.
class DataGameUser : public Singleton<DataGameUser> {
public:
    static constexpr const char* kUserKey = "DataGameUserSave";
    static constexpr const char* kShareKey = "DataFBShareSave";
    static constexpr const char* kCoinKey = "DataCoinSave";
    static constexpr const char* kLoginKey = "DataContinuousLoginSave";
    static constexpr int kLoginStreakDays = 7;
    static constexpr int kDailyLevels = 210;

    DataGameUserSave dataGameUserSave;
    DataFBShareSave dataFBShareSave;
    DataCoinSave dataCoinSave;
    DataContinuousLoginSave dataContinuousLoginSave;

    void InitData();
    void Save();
    DataGameUserSave& GetDataGameUser() { return dataGameUserSave; }
    DataCoinSave& GetDataCoin() { return dataCoinSave; }
    DataContinuousLoginSave& GetDataContinuousLogin() { return dataContinuousLoginSave; }

    // Today becomes the day of the last daily step.
    void SetUserLoginTime();
    // Today's share reward is still open.
    bool CanShare() const;
    void SetUserShareTime();
    // Negative to spend; the callers check what is owned.
    void AddUserTipGifts(int giftnum);
    // Adds to the diamonds; negative to spend.
    void SetUserCoins(int coinnum);
    void AddContinuousLogin(bool iscontinuous);
    void SetUserEasyDailyTask(DataGameLevelSave level);
    void SetUserNormalDailyTask(DataGameLevelSave level);
    void SetUserHardDailyTask(DataGameLevelSave level);
    void FinishEasyDailyTaskState();
    void FinishNormalDailyTaskState();
    void FinishHardDailyTaskState();
    void FinishDailyTimesPlus();
    // The first visit of a day in one write: today becomes the login day, the streak goes on
    // or starts again, the daily counter advances and gives the three new daily levels.
    // `afterLogin` runs once the streak is counted (the login tip pays its row there).
    void StartNewDay(bool iscontinuous, const std::function<void()>& afterLogin = nullptr);

    // "YYYY-MM-DD" of a local time.
    static std::string DateText(const engine::CalendarTime& time);
    // Today's local date and the day before it, as DateText writes them.
    std::string TodayDate() const;
    std::string YesterdayDate() const;

protected:
    void Awake() override { InitData(); }

private:
    // While set, Save only notes that a write is due.
    bool holdingSaves = false;
    bool saveDue = false;
    // Today's day of the month by the engine's local clock.
    int Today() const;
    // Records that could not be read are read again before a change.
    void ReadAgain();
    bool initialised = false;
    void FinishTask(std::optional<DataGameLevelSave>& task, const char* operation);
};

} // namespace hex::data
