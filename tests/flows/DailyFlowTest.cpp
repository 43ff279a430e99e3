/*
 * Plays whole starts of the game on a simulated local clock and checks the daily login gift and
 * the daily levels screen. The login tests create one Start object per simulated day; the objects
 * share a save folder held by the fixture, so destroying one and building the next acts as
 * quitting and coming back later. Within a start the order is fixed: set the clock, build the
 * scene, then step frames, because the gift is paid during those frames. The screen tests use a
 * single host instead, write finished levels into the progress data before the scene is built, and
 * then reach the screen by tapping as a player would.
 */
#include "app/ShellScene.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "rewards/UIDaily.h"
#include "rewards/UINotices.h"
#include "rewards/UITipDailyLogin.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hex::flows {

using engine::Vector2;

namespace {

// Gives the object's position in canvas units, the form in which taps are sent to the host.
Vector2 CanvasOf(const engine::Component& c) {
    return engine::Camera::WorldToCanvas(c.GetGameObject().GetTransform().Position().XY());
}

// One start of the game on a given local day, on a save that outlives it.
class Start {
public:
    // The clock is set before Open builds the scene, so the shell starts on the wanted day. At ten
    // in the morning, stepping a few seconds cannot cross midnight.
    Start(const std::filesystem::path& folder, const std::string& day) {
        testing::TestHost::Options options;
        options.dataFolder = folder;
        host = std::make_unique<testing::TestHost>(options);
        host->GetEngine().GetClock().StartAtLocal(day + "T10:00:00");
    }

    // Kept apart from the constructor so a test can prepare things between the clock and the
    // scene; `control` stays null until this has run.
    ui::UIControl& Open() {
        control = &app::BuildShellScene(host->GetEngine());
        return *control;
    }

    // Null while no tip is in the scene, which is how the tests tell that a start gave no gift.
    rewards::UITipDailyLogin* Tip() const {
        return host->GetScene().FindObjectOfType<rewards::UITipDailyLogin>();
    }

    data::DataGameUser& User() const { return *data::DataGameUser::Instance(); }

    // Owns the running game: when the Start goes out of scope the host goes with it, and `control`
    // must not be used afterwards.
    std::unique_ptr<testing::TestHost> host;
    ui::UIControl* control = nullptr;
};

// One entry per day of the ladder, first day at index 0. An empty slot counts as not shown.
std::vector<bool> Marks(const rewards::UITipDailyLogin& tip) {
    std::vector<bool> shown;
    for (const auto& mark : tip.mGot)
        shown.push_back(mark && mark->ActiveSelf());
    return shown;
}

} // namespace

class DailyLoginTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the Start objects local to a test body, while each
    // test still gets a folder of its own.
    testing::TempFolder save;
};

TEST_F(DailyLoginTest, FirstStartPaysDayOneAndTheNextDayDayTwo) {
    {
        // The braces end this start before the next one opens the same folder.
        Start first(save.Path(), "2026-12-24");
        first.Open();
        first.host->StepSeconds(1);
        rewards::UITipDailyLogin* tip = first.Tip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->mDate, 1);
        // 5 held before the gift plus 10 for day one; the second start below must still find 15.
        EXPECT_EQ(first.User().GetDataCoin().kindOne, 5 + 10);
        EXPECT_TRUE(tip->mGiftDiamond->ActiveSelf());
        EXPECT_FALSE(tip->mGiftHint->ActiveSelf());
        EXPECT_EQ(tip->mGiftDiamondText->text, "+ 10");
        EXPECT_FALSE(tip->mGot[0]->ActiveSelf());
        // The mark for today comes late: still missing after 1 second, present by 4.5 seconds.
        first.host->StepSeconds(3.5f);
        EXPECT_TRUE(tip->mGot[0]->ActiveSelf());
    }
    {
        // A second start on the same day: no tip, nothing paid.
        Start again(save.Path(), "2026-12-24");
        again.Open();
        again.host->StepSeconds(1);
        EXPECT_EQ(again.Tip(), nullptr);
        EXPECT_EQ(again.User().GetDataCoin().kindOne, 15);
    }
    Start next(save.Path(), "2026-12-25");
    next.Open();
    // Read after Open but before the first frame, since the gift is paid while stepping; read any
    // later, the count would already include the 5.
    const int hints = next.User().GetDataGameUser().tipGifts;
    next.host->StepSeconds(1);
    ASSERT_NE(next.Tip(), nullptr);
    EXPECT_EQ(next.Tip()->mDate, 2);
    EXPECT_EQ(next.User().GetDataGameUser().tipGifts, hints + 5);
    EXPECT_EQ(next.Tip()->mGiftHintText->text, "+ 5");
    // Only day one is marked, because after one second the mark for day two has yet to appear.
    EXPECT_EQ(Marks(*next.Tip()),
              (std::vector<bool>{true, false, false, false, false, false, false}));
}

// One row of the ladder test: a history of starts and what the last of them must pay and show.
// `days` needs at least one entry, since its last element is always read.
struct LadderCase {
    std::vector<std::string> days; // the starts, in order; the tip of the last one is checked
    int date;
    int diamonds; // paid by the last start
    int hints;
    const char* text;
    // Also picks which label `text` is compared with: the hint one when true, the diamond one when
    // false.
    bool hintGraphic;
    // Found by GoogleTest when it prints a parameter, for example "2026-12-04 day 4".
    friend void PrintTo(const LadderCase& c, std::ostream* out) {
        *out << c.days.back() << " day " << c.date;
    }
};

class DailyLadderTest : public DailyLoginTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(DailyLadderTest, PaysTheRowOfTheStreak) {
    const LadderCase& c = GetParam();
    // Plays all days but the last, one second each, enough for the gift to be paid. Each Start is
    // destroyed at the end of its pass, before the next opens the save.
    for (std::size_t i = 0; i + 1 < c.days.size(); ++i) {
        Start start(save.Path(), c.days[i]);
        start.Open();
        start.host->StepSeconds(1);
    }
    Start last(save.Path(), c.days.back());
    last.Open();
    // The reward is paid in the frame of the daily step, before the tip has popped in.
    data::DataGameUser& user = last.User();
    // Both counts are taken before any frame runs, so the differences below hold only the last
    // day's gift and not those of earlier days.
    const int diamondsBefore = user.GetDataCoin().kindOne;
    const int hintsBefore = user.GetDataGameUser().tipGifts;
    // Stops at the very frame the tip appears, so the checks that follow see the gift paid while
    // `mGifts` is still hidden. The limit keeps a missing tip from looping forever.
    for (int frame = 0; frame < 120 && !last.Tip(); ++frame)
        last.host->Step(1);
    rewards::UITipDailyLogin* tip = last.Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->mGifts->ActiveSelf());
    EXPECT_EQ(tip->mDate, c.date);
    EXPECT_EQ(user.GetDataCoin().kindOne - diamondsBefore, c.diamonds);
    EXPECT_EQ(user.GetDataGameUser().tipGifts - hintsBefore, c.hints);
    last.host->StepSeconds(1);
    EXPECT_EQ(tip->mGiftHint->ActiveSelf(), c.hintGraphic);
    EXPECT_EQ((c.hintGraphic ? tip->mGiftHintText : tip->mGiftDiamondText)->text, c.text);
    // Only the days before today are expected: for date 4 indices 0 to 2 are true, for date 1 none
    // is.
    std::vector<bool> marks(7, false);
    for (int day = 1; day < c.date; ++day)
        marks[static_cast<std::size_t>(day - 1)] = true;
    EXPECT_EQ(Marks(*tip), marks);
}

// Covers an unbroken streak, a skipped day that falls back to day 1, the seventh day with its 150,
// and the eighth day, which begins the ladder again at 1.
INSTANTIATE_TEST_SUITE_P(
    Ladder, DailyLadderTest,
    ::testing::Values(
        LadderCase{
            {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04"}, 4, 0, 10, "+ 10", true},
        LadderCase{{"2026-12-01", "2026-12-03"}, 1, 10, 0, "+ 10", false},
        LadderCase{{"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05",
                    "2026-12-06", "2026-12-07"},
                   7,
                   150,
                   0,
                   "+ 150",
                   false},
        LadderCase{{"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05",
                    "2026-12-06", "2026-12-07", "2026-12-08"},
                   1,
                   10,
                   0,
                   "+ 10",
                   false},
        // Across the end of February and of a year.
        LadderCase{{"2027-02-28", "2027-03-01"}, 2, 0, 5, "+ 5", true},
        LadderCase{{"2026-12-31", "2027-01-01"}, 2, 0, 5, "+ 5", true},
        // The same day of the next month is a new day, and not the next one.
        LadderCase{{"2026-11-24", "2026-12-24"}, 1, 10, 0, "+ 10", false}),
    testing::CaseName());

TEST_F(DailyLoginTest, ADayOffTheLadderPaysAndMarksNothing) {
    Start start(save.Path(), "2026-12-24");
    ui::UIControl& control = start.Open();
    start.host->StepSeconds(1);
    // The first day's tip is closed and given time to leave, so the later lookup is meant for the
    // newly shown one.
    start.Tip()->Close(false, false, nullptr);
    start.host->StepSeconds(2);
    data::DataGameUser& user = start.User();
    // Written straight into the live login data; 9 lies beyond the seven days of the ladder.
    user.GetDataContinuousLogin().days = 9;
    // Taken after the ordinary first-day gift, so any change from here on would come from the
    // ninth day.
    const int diamonds = user.GetDataCoin().kindOne;
    const int hints = user.GetDataGameUser().tipGifts;
    control.ShowDailyLogin();
    start.host->StepSeconds(4);
    rewards::UITipDailyLogin* tip = start.Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(user.GetDataCoin().kindOne, diamonds);
    EXPECT_EQ(user.GetDataGameUser().tipGifts, hints);
    EXPECT_EQ(Marks(*tip), std::vector<bool>(7, false));
}

TEST_F(DailyLoginTest, TheTipGoesAwayAfterClosing) {
    Start start(save.Path(), "2026-12-24");
    start.Open();
    start.host->StepSeconds(1);
    rewards::UITipDailyLogin* tip = start.Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsTopmostDialog());
    start.host->PressBack();
    start.host->StepSeconds(1);
    // Closing takes time: the tip can still be found one second after the back key, and is gone
    // 1.5 seconds later.
    EXPECT_NE(start.host->GetScene().FindObjectOfType<rewards::UITipDailyLogin>(true), nullptr);
    start.host->StepSeconds(1.5f);
    EXPECT_EQ(start.host->GetScene().FindObjectOfType<rewards::UITipDailyLogin>(true), nullptr);
    // Home is alone again and takes the back key for itself.
    EXPECT_TRUE(start.control->uihome->IsShow());
}

// The daily screen from home, with the stars of the normal family set before the start.
class DailyScreenTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE can only be used in such a function. The stars are set
    // before the scene is built.
    void OpenWithStars(int stars) {
        host.GetEngine().GetClock().StartAtLocal("2026-12-24T10:00:00");
        // Stars are finished levels, mode after mode.
        data::DataGameProgress& progress = *data::DataGameProgress::Instance();
        // `left` runs down across both loops, so one mode is filled before the next begins. If the
        // first mode had 40 levels, 60 stars would finish all of them and 20 of the second. With 0
        // stars nothing is touched.
        for (int mode = 1, left = stars; left > 0; ++mode) {
            const int levels = progress.GetGameModeData(mode)->levelNum;
            for (int level = 1; level <= levels && left > 0; ++level, --left)
                progress.SetGameModeLevelFinish(mode, level);
        }
        control = &app::BuildShellScene(host.GetEngine());
        // The login tip, and from 30 stars the rotate family's tip, come over home: close the
        // topmost pop-up until home is alone.
        host.StepSeconds(3);
        for (int i = 0; i < 3; ++i) {
            // Gathered anew on each pass, since closing one pop-up changes the list; its last
            // entry is taken as the topmost.
            std::vector<ui::UIDialog*> open;
            host.Find("Canvas")->GetComponentsInChildren(open);
            if (open.empty() || open.back() == control->uihome.Get())
                break;
            host.Tap(CanvasOf(*open.back()->mCloseBtn.front()));
            host.StepSeconds(1);
        }
        host.Tap(CanvasOf(*control->uihome->mDaily));
        host.StepSeconds(1.5f);
        daily = control->uiDaily.Get();
        ASSERT_TRUE(daily && daily->IsShow());
    }

    testing::TestHost host;
    ui::UIControl* control = nullptr;
    rewards::UIDaily* daily = nullptr;
};

struct LockCase {
    int stars;
    bool normalOpen;
    bool hardOpen;
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.stars << " stars"; }
};

class DailyLocksTest : public DailyScreenTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(DailyLocksTest, LocksFollowTheStars) {
    const LockCase& c = GetParam();
    OpenWithStars(c.stars);
    EXPECT_EQ(daily->mStarTxt->text, std::to_string(c.stars));
    EXPECT_EQ(!daily->mModeLock[0]->ActiveSelf(), c.normalOpen);
    // Locks and buttons are indexed differently: the easy mode has no lock, so hard is lock 1 but
    // button 2.
    EXPECT_EQ(!daily->mModeLock[1]->ActiveSelf(), c.hardOpen);
    EXPECT_EQ(daily->DailyNormalMode.isLock, !c.normalOpen);
    EXPECT_EQ(daily->DailyHardMode.isLock, !c.hardOpen);

    // A locked mode's button does nothing; an open one starts its level.
    host.Tap(CanvasOf(*daily->mModeBtn[2]));
    host.StepSeconds(1.5f);
    EXPECT_EQ(daily->IsShow(), !c.hardOpen);
    // The easy level starts even at 59 stars, when both other modes are locked.
    if (!c.hardOpen) {
        EXPECT_FALSE(control->uigame->IsShow());
        host.Tap(CanvasOf(*daily->mModeBtn[0]));
        host.StepSeconds(1.5f);
    }
    EXPECT_TRUE(control->uigame->IsShow());
    EXPECT_EQ(control->gameMode, core::Define::GameMode::daily);
    data::DataGameUserSave& user = data::DataGameUser::Instance()->GetDataGameUser();
    // `&*` turns the task holder into a plain pointer, so the next check compares identity: the
    // control must play the saved task itself, not a copy.
    const data::DataGameLevelSave* task = c.hardOpen ? &*user.dailyHardTask : &*user.dailyEasyTask;
    EXPECT_EQ(control->mDailyLevel, task);
    EXPECT_EQ(control->mPresentLevelId, task->id);
    EXPECT_EQ(control->mPresentMode.gameModeName, c.hardOpen ? "DailyHard" : "DailyEasy");
    EXPECT_EQ(control->uigame->uiLevelName->text, c.hardOpen ? "Daily Hard" : "Daily Easy")
        << "shown by its display name";
}

// Both sides of each threshold: normal opens at 60 stars, hard at 120.
INSTANTIATE_TEST_SUITE_P(Stars, DailyLocksTest,
                         ::testing::Values(LockCase{59, false, false}, LockCase{60, true, false},
                                           LockCase{119, true, false}, LockCase{120, true, true}),
                         testing::CaseName());

TEST_F(DailyScreenTest, ShowsTheSolvedTaskAndTheBackKeyReturnsHome) {
    OpenWithStars(0);
    EXPECT_EQ(daily->mModeText[0]->text, "0/1");
    EXPECT_FALSE(daily->mModeChecked[0]->ActiveSelf());
    // Marks the task solved without playing it; the screen is then closed and shown again so that
    // it displays the new state.
    data::DataGameUser::Instance()->FinishEasyDailyTaskState();
    daily->Close(false, false, nullptr);
    control->ShowDaily(false, control->uihome.Get(), nullptr);
    host.Step(2);
    EXPECT_EQ(daily->mModeText[0]->text, "1/1");
    EXPECT_TRUE(daily->mModeChecked[0]->ActiveSelf());
    EXPECT_EQ(daily->mModeText[1]->text, "0/1");

    // With a pop-up over it the screen leaves the back key to the pop-up.
    control->ShowOption(false, nullptr, nullptr);
    host.PressBack();
    host.StepSeconds(1);
    EXPECT_TRUE(daily->IsShow());
    // The first press was spent on the pop-up; this one reaches the daily screen.
    host.PressBack();
    host.StepSeconds(1.5f);
    EXPECT_FALSE(daily->IsShow());
    EXPECT_TRUE(control->uihome->IsShow());
}

} // namespace hex::flows
