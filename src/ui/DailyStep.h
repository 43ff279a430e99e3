#pragma once

#include <string>

namespace hex::data {
struct DataGameUserSave;
}

namespace hex::ui {

// What the stored day of the last daily step says about a login now.
struct LoginCheck {
    bool newDay = false;
    // The login continues the streak of consecutive days.
    bool continues = false;
};

// By the stored date when there is one. A save from before dates were kept has only the
// day of the month: then a different day is a new day, and the streak goes on from the
// day before, also across the end of a month of 31, 30 or 28 days.
LoginCheck CheckLogin(const data::DataGameUserSave& save, int today, const std::string& todayDate,
                      const std::string& yesterdayDate);

// The home screen's work on the first visit of a day: count the login, advance the daily
// counter and give three new daily levels. Gives what it found.
LoginCheck RunDailyStep();
// Whether today's daily step is still to run.
bool DailyStepDue();

} // namespace hex::ui
