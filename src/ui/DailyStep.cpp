/*
 * Decides from the saved login whether a new day has begun and whether it continues the streak,
 * then starts that day. DailyStepDue only asks; RunDailyStep acts without testing newDay itself,
 * so it should follow a positive answer.
 */
#include "ui/DailyStep.h"

#include "data/DataGameUser.h"
#include "ui/UIControl.h"

namespace hex::ui {

namespace {

// On day 1 a stored 31, 30 or 28 matches through 1 + 30, 1 + 29 or 1 + 27.
bool ContinuesByDayOfMonth(int today, int stored) {
    return today == stored + 1 || stored == today + 30 || stored == today + 29 ||
           stored == today + 27;
}

LoginCheck Check(data::DataGameUser& user) {
    const engine::CalendarTime now = user.GetEngine().GetClock().Local();
    return CheckLogin(user.GetDataGameUser(), now.day, user.TodayDate(), user.YesterdayDate());
}

} // namespace

LoginCheck CheckLogin(const data::DataGameUserSave& save, int today, const std::string& todayDate,
                      const std::string& yesterdayDate) {
    if (!save.loginDate.empty())
        return {save.loginDate != todayDate, save.loginDate == yesterdayDate};
    return {today != save.loginTime, ContinuesByDayOfMonth(today, save.loginTime)};
}

bool DailyStepDue() {
    data::DataGameUser* user = data::DataGameUser::Instance();
    return user && Check(*user).newDay;
}

LoginCheck RunDailyStep() {
    // Unlike DailyStepDue, this needs the instance to exist.
    data::DataGameUser& user = *data::DataGameUser::Instance();
    const LoginCheck check = Check(user);
    user.StartNewDay(check.continues, [] {
        if (UIControl* control = UIControl::gUIControl)
            control->ShowDailyLogin();
    });
    return check;
}

} // namespace hex::ui
