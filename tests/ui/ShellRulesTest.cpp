/*
 * Checks rules of the menus and the daily step: login streaks, the page a menu opens on, progress
 * bar widths and the paging of scroll views. The first group calls plain functions with tables of
 * values, or runs the daily step against a fixed clock. The paging tests build a small scene by
 * hand, drag through a TestHost and let frames pass until the view has settled. Pages are numbered
 * from 1, while scroll positions run from 0 to 1.
 */
#include "data/DataGameModeSave.h"
#include "data/DataGameUser.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "support/TestHost.h"
#include "ui/DailyStep.h"
#include "ui/UILevel.h"
#include "ui/UIMenuItem.h"
#include "ui/UINormalMenu.h"
#include "ui/UIScrollControl.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace hex::ui {
namespace {

// The stored day and date are what the save holds, and an empty date marks an old save. Of the two
// results, newDay tells whether the login is on another day and continues whether the streak goes
// on.
struct LoginCase {
    const char* name;
    int storedDay;
    const char* storedDate;
    int today;
    const char* todayDate;
    const char* yesterdayDate;
    bool newDay;
    bool continues;
};

TEST(DailyStep, LoginStreaksByDate) {
    // With a date stored, it decides alone: 24 November to 24 December is a new day although both
    // are the 24th, and the streak goes on only if the stored date is yesterday's. 28 February to
    // 1 March therefore breaks it in a leap year.
    const LoginCase cases[] = {
        {"next day", 23, "2026-12-23", 24, "2026-12-24", "2026-12-23", true, true},
        {"same day", 24, "2026-12-24", 24, "2026-12-24", "2026-12-23", false, false},
        {"same day a month later", 24, "2026-11-24", 24, "2026-12-24", "2026-12-23", true, false},
        {"29 Feb to 1 Mar", 29, "2028-02-29", 1, "2028-03-01", "2028-02-29", true, true},
        {"28 Feb to 1 Mar, leap year", 28, "2028-02-28", 1, "2028-03-01", "2028-02-29", true,
         false},
        {"a day skipped", 5, "2026-12-05", 7, "2026-12-07", "2026-12-06", true, false},
        {"new year", 31, "2026-12-31", 1, "2027-01-01", "2026-12-31", true, true},
        // Saves from before dates were kept: the day of the month, once.
        {"old save, 30th then 1st", 30, "", 1, "2026-12-01", "2026-11-30", true, true},
        {"old save, 31st then 2nd", 31, "", 2, "2026-12-02", "2026-12-01", true, true},
        {"old save, 29th then 1st", 29, "", 1, "2026-12-01", "2026-11-30", true, false},
        {"old save, 5th then 7th", 5, "", 7, "2026-12-07", "2026-12-06", true, false},
        {"old save, same day", 7, "", 7, "2026-12-07", "2026-12-06", false, false},
        {"first start on the 1st", 0, "", 1, "2026-12-01", "2026-11-30", true, true},
    };
    for (const LoginCase& c : cases) {
        data::DataGameUserSave save;
        save.loginTime = c.storedDay;
        save.loginDate = c.storedDate;
        const LoginCheck check = CheckLogin(save, c.today, c.todayDate, c.yesterdayDate);
        EXPECT_EQ(check.newDay, c.newDay) << c.name;
        EXPECT_EQ(check.continues, c.continues) << c.name;
    }
}

TEST(DailyStep, EightDaysCountOneToSevenThenOneAgain) {
    testing::TestHost host;
    // The clock stands still except when the test moves it, so each pass is exactly one day, from
    // 20 to 27 December.
    host.GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-20T09:00:00"));
    std::vector<int> streak;
    for (int day = 0; day < 8; ++day) {
        EXPECT_TRUE(DailyStepDue());
        // Taken before the step, so the check below counts only the step's own commits.
        const auto commits = host.GetEngine().GetPrefs().CommitCount();
        RunDailyStep();
        EXPECT_EQ(host.GetEngine().GetPrefs().CommitCount(), commits + 1) << "one write a day";
        EXPECT_FALSE(DailyStepDue()) << "once a day";
        streak.push_back(data::DataGameUser::Instance()->GetDataContinuousLogin().days);
        host.MoveClock(24 * 3600);
    }
    EXPECT_EQ(streak, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    const auto& user = data::DataGameUser::Instance()->GetDataGameUser();
    // The streak starts again after 7, but the number of finished daily steps and the hard task's
    // id go on to 8.
    EXPECT_EQ(user.finishDailyTimes, 8);
    ASSERT_TRUE(user.dailyHardTask);
    EXPECT_EQ(user.dailyHardTask->id, 8);
    EXPECT_EQ(user.dailyHardTask->levelState, data::LevelState::unLock);
}

TEST(LevelSelection, StartingPageIsThePageOfTheNextLevel) {
    struct Case {
        int levelNum, finished, page;
    };
    // A page holds 20 levels. With 19 finished, the next is level 20 on page 1; with 20 finished
    // it is level 21 on page 2. When all are finished there is no next level, so 60 of 60 stays on
    // page 3 instead of going to 4.
    const Case cases[] = {{60, 0, 1},  {60, 19, 1},  {60, 20, 2},   {60, 60, 3},
                          {80, 79, 4}, {100, 99, 5}, {100, 100, 5}, {60, 41, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(UILevel::StartingPage(c.levelNum, c.finished), c.page)
            << c.finished << " of " << c.levelNum;
}

TEST(Menu, StartingPageSkipsOnlyFinishedModes) {
    std::vector<data::DataGameModeSave> modes;
    for (int count : {60, 100, 80})
        modes.emplace_back(static_cast<int>(modes.size()) + 1, "M", "", "", false, count);
    EXPECT_EQ(UINormalMenu::StartingPage(modes, {0, 0, 0}), 1);
    EXPECT_EQ(UINormalMenu::StartingPage(modes, {60, 0, 0}), 2);
    EXPECT_EQ(UINormalMenu::StartingPage(modes, {60, 60, 0}), 2) << "60 of 100 is unfinished";
    // With every mode finished there is no page to start on, and the result is empty rather than
    // the first or last page.
    EXPECT_EQ(UINormalMenu::StartingPage(modes, {60, 100, 80}), std::nullopt);
    EXPECT_EQ(UINormalMenu::StartingPage(modes, {60, 100, 60}), 3);
    EXPECT_EQ(UINormalMenu::PageCounter(3, 25), "3/25");
}

TEST(Menu, ProgressBarWidths) {
    struct Case {
        int finished, levelNum;
        float width;
    };
    // 1 of 100 is 3.8 and 21 of 100 is 79.8 wide: both raised to 80.
    const Case cases[] = {{0, 60, 0},    {1, 100, 80},    {21, 100, 80}, {22, 100, 83.6f},
                          {30, 60, 190}, {100, 100, 380}, {60, 60, 380}, {5, 0, 0}};
    // 22 of 100 is 83.6 wide, the first whole percentage above the minimum. A level count of 0
    // gives 0 and must not be divided by.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UINormalMenuItem::ProgressBarWidth(c.finished, c.levelNum), c.width)
            << c.finished << " of " << c.levelNum;
}

// A pager over a 720-unit view of three pages, in a host whose pixels are canvas units.
class PagerTest : public ::testing::Test {
protected:
    PagerTest() {
        engine::Scene& scene = host.GetScene();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        engine::GameObject& view = scene.CreateGameObject("View", &canvas.GetTransform());
        view.Rect().SetSize({720, 1280});
        engine::GameObject& content = scene.CreateGameObject("Content", &view.GetTransform());
        // Three pages of 720 make 2160. Anchors and pivot lie on the left edge, so the content
        // starts with page 1 in view.
        content.Rect().SetSize({2160, 1280});
        content.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        content.Rect().pivot = {0, 0.5f};
        scroll = &view.AddComponent<engine::ScrollRect>();
        scroll->content = &content;
        // Without inertia the content does not glide on after a release, so only the pager moves
        // it then.
        scroll->inertia = false;
        pager = &view.AddComponent<UIScrollControl>();
        pager->mHorizontalParentScrollRect = scroll;
        pager->setPageArray(3);
        host.Step();
    }
    // The second after the release gives the pager 60 frames to finish its snap, so the next drag
    // starts from a page at rest.
    void Drag(engine::Vector2 by) {
        host.Drag({360, 640}, engine::Vector2{360, 640} + by, 6);
        host.StepSeconds(1);
    }

    testing::TestHost host;
    engine::ScrollRect* scroll = nullptr;
    UIScrollControl* pager = nullptr;
};

TEST_F(PagerTest, ASwipeIsClassifiedAfterTenPixelsOneWay) {
    struct Case {
        const char* name;
        engine::Vector2 by;
        int page;
    };
    // The cases run on one pager, each starting from the page the last one left, so their order
    // matters. The swipes go 1, 2, 3; the long one of 300 still turns a single page. Diagonal and
    // mostly upward drags turn none, and the swipe to the right goes back to 2.
    const Case cases[] = {
        {"9 px left", {-9, 0}, 1},  {"10 px left", {-10, 0}, 2},
        {"300 left", {-300, 0}, 3}, {"left on the last", {-300, 0}, 3},
        {"diagonal", {-40, 40}, 3}, {"mostly up", {-20, 40}, 3},
        {"right", {200, 30}, 2},
    };
    for (const Case& c : cases) {
        Drag(c.by);
        EXPECT_EQ(pager->currentPageIndex, c.page) << c.name;
    }
    // Snapped exactly onto the page once the factor has reached 1.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(PagerTest, SnappingEasesInWithAGrowingFactor) {
    // Set directly, without a drag, so the view has to travel the whole way from 0 to 1.
    pager->currentPageIndex = 3;
    pager->horizontalMoveSpeed = 0.25f;
    host.Step();
    // First frame: a quarter of the way, plus one frame's growth of the factor.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f + 1.0f / 60, 0.01f);
    // These 48 frames add 0.8 to a factor of about 0.27, which takes it past 1, where the view
    // sits on the page.
    host.StepSeconds(0.8f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
}

TEST(Pager, PagesAreSpacedFromZeroToOneAndOnePageSitsAtZero) {
    UIScrollControl pager;
    // Page i of n lies at i / (n - 1), counted from 0, so five pages are 0.25 apart. For a single
    // page that would divide by zero, so it gets the one position 0.
    pager.setPageArray(5);
    EXPECT_EQ(pager.horizontalPageArray, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    pager.setPageArray(1);
    EXPECT_EQ(pager.horizontalPageArray, (std::vector<float>{0}));
}

} // namespace
} // namespace hex::ui

namespace hex::ui {
namespace {

// A list inside a page takes the drag; the pass-through hands it on to the pages as well.
TEST(Pager, AnInnerListHandsItsDragsToTheOuterView) {
    testing::TestHost host;
    engine::Scene& scene = host.GetScene();
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.Rect().SetSize({720, 1280});
    engine::GameObject& view = scene.CreateGameObject("View", &canvas.GetTransform());
    view.Rect().SetSize({720, 1280});
    engine::GameObject& content = scene.CreateGameObject("Content", &view.GetTransform());
    content.Rect().SetSize({2160, 1280});
    auto& outer = view.AddComponent<engine::ScrollRect>();
    outer.content = &content;
    // The outer view moves only sideways and the inner one only up and down. A sideways drag on
    // the list can therefore move the pages only if it is passed on.
    outer.vertical = false;
    outer.inertia = false;
    engine::GameObject& list = scene.CreateGameObject("List", &content.GetTransform());
    list.Rect().SetSize({720, 1280});
    engine::GameObject& rows = scene.CreateGameObject("Rows", &list.GetTransform());
    rows.Rect().SetSize({720, 2000});
    auto& catcher = list.AddComponent<engine::Image>();
    // Lets the image fill its area without a picture, so the list has a surface for the pointer to
    // hit.
    catcher.fillWithoutSprite = true;
    auto& inner = list.AddComponent<engine::ScrollRect>();
    inner.content = &rows;
    inner.horizontal = false;
    list.AddComponent<UIScrollEventSystemControl>().mParentScrollRect = &outer;
    host.Step();
    // Read after a first frame, so the layout is settled before the drag is measured.
    const float before = content.Rect().anchoredPosition.x;
    host.Drag({500, 640}, {300, 640}, 8);
    // The drag covers 200 units to the left. Asking for just over 100 leaves room for the part
    // used up before a drag is recognised.
    EXPECT_LT(content.Rect().anchoredPosition.x, before - 100);
}

} // namespace
} // namespace hex::ui
