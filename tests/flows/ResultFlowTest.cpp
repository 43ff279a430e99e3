// A won level through the whole game scene: gift, rating, result dialog, top tip, unlock,
// share and video gifts, with real drags, taps and the back key.
#include "ResultFixture.h"
#include "platform/device/AnalyticsAgent.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "ui/UIOption.h"

namespace hex::flows {

namespace {

// With one star the bar would be 1/60 * 380, about 6.3 wide, yet 80 is expected: the bar and its
// mask have a minimum width of 80, so a small count stays visible.
TEST_F(ResultFlowTest, Win_CountsOneOfSixtyOnAnEightyBarAndNextPlaysLevelTwo) {
    Play(Define::GameMode::normal, 1, 1);
    Solve();
    // Drops the sounds of the drags, so that the list taken after the wait holds what the win
    // itself played.
    TakeSounds();
    // After 3.5 seconds the dialog is open but its count still reads 0/60 and the buttons are
    // hidden; the later 4 seconds let the count finish.
    host->StepSeconds(3.5f);
    UITipScore* score = control->mTipScore.Get();
    ASSERT_NE(score, nullptr);
    const auto sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "g_levelcomplete"), sounds.end());
    EXPECT_EQ(host->TextOf("mPresentStarProgress"), "0/60");
    EXPECT_FALSE(score->mBtnAnim.front()->ActiveSelf());
    host->StepSeconds(4);
    EXPECT_EQ(host->TextOf("mPresentStarProgress"), "1/60");
    EXPECT_FLOAT_EQ(score->mStarProgressBar->Rect().Size().x, 80);
    EXPECT_FLOAT_EQ(score->mStarProgressBarMask->Rect().Size().x, 80);
    EXPECT_EQ(score->mNextLevelBtn->text, "Next");
    EXPECT_FALSE(score->mChecked->ActiveSelf());
    EXPECT_EQ(data::DataGameProgress::Instance()->GetGameLevelData(1, 1)->levelState,
              Define::LevelState::isFinish);

    // The back key must leave the result dialog open, since the player has to choose one of its
    // buttons.
    host->PressBack();
    host->Step(3);
    EXPECT_TRUE(score->IsShow());
    // The button is pressed twice in a row to show that the second press does not advance again:
    // the level ends at 2, not 3.
    TapButton(score->mBtnNext);
    TapButton(score->mBtnNext);
    host->StepSeconds(3);
    EXPECT_EQ(control->mPresentLevelId, 2);
    EXPECT_EQ(game->uiLevelName->text, "Beginner Level 2");
    // The dialog is gone after the change of level, not just hidden, so the controller's handle
    // gives null and a kept `score` pointer must not be used from here on.
    EXPECT_EQ(control->mTipScore.Get(), nullptr);
    EXPECT_NEAR(game->mBlockBoardControl->GetTransform().LocalPosition().y,
                core::UIBlockBoardControl::kShownY, 10);
    EXPECT_TRUE(Pieces().front()->GetGameObject().ActiveInHierarchy());
}

// A tap on the dialog (before the count or while it runs) or Enter ends the count at once,
// with the stars, bar and buttons it would have ended with.
TEST_F(ResultFlowTest, Skip_ATapOrEnterEndsTheCountWithTheSameResult) {
    struct Case {
        const char* name;
        bool enter;
        bool counted; // the count has begun
    };
    for (const Case& c :
         {Case{"tap before the count", false, false}, Case{"Enter while counting", true, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        StartScene();
        // FinishLevels marks levels from the end of the list, here 21 to 60, so level 1 is still a
        // first win. The total becomes 41, and 41/60 * 380 is about 259.7, well above the bar's
        // minimum width of 80.
        FinishLevels(Define::GameMode::normal, 1, 40);
        Play(Define::GameMode::normal, 1, 1);
        Solve();
        TakeSounds();
        // Two frames are enough for the burst and too few for the dialog's own sounds, hence the
        // comparison with the whole list.
        host->Step(2);
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ef_fireworks"}) << "the burst";
        host->StepSeconds(3.5f);
        UITipScore* score = control->mTipScore.Get();
        ASSERT_NE(score, nullptr);
        // Steps until the number first moves, for at most 300 frames so that a count that never
        // starts fails the check below instead of hanging. The case without a count skips the
        // loop.
        for (int frame = 0; c.counted && frame < 300 && score->mPresentStarProgress->text == "0/60";
             ++frame)
            host->Step();
        EXPECT_EQ(score->mPresentStarProgress->text != "0/60", c.counted);
        // Counting() is already true while the text still reads 0/60, so the wait before the first
        // star can be skipped as well.
        ASSERT_TRUE(score->Counting());
        EXPECT_FALSE(score->mBtnAnim.front()->ActiveSelf());
        if (c.enter)
            host->PressKey(engine::Key::Enter);
        else
            host->Tap(CanvasOf(score->mPresentStarProgress->GetTransform()));
        // Unskipped, the count takes seconds; two frames prove that the key or tap brought the
        // final state.
        host->Step(2);
        EXPECT_FALSE(score->Counting());
        EXPECT_EQ(host->TextOf("mPresentStarProgress"), "41/60");
        EXPECT_FLOAT_EQ(score->mStarProgressBar->Rect().Size().x, 41.0f / 60 * 380);
        EXPECT_TRUE(score->mBtnAnim.front()->ActiveSelf());
        EXPECT_TRUE(score->mBtnAnim.back()->ActiveSelf());
        EXPECT_TRUE(score->IsShow()) << "the tap only skips";
        TapButton(score->mBtnNext);
        host->StepSeconds(3);
        EXPECT_EQ(control->mPresentLevelId, 2);
    }
}

// A kill between two writes of the win left the level finished and the next one locked for
// good (the mode could not be played on): by the frame the win is seen, both are stored.
TEST_F(ResultFlowTest, Win_StoresTheLevelAndTheNextTogether) {
    for (const Define::GameMode family : {Define::GameMode::normal, Define::GameMode::rotate}) {
        Restart();
        Play(family, 1, 1);
        // An ASSERT inside Solve only leaves Solve, so the wrapper is needed to stop this test
        // too. No frames are stepped afterwards, because the save must already be complete at this
        // point.
        ASSERT_NO_FATAL_FAILURE(Solve());
        // What a start after a kill here would read.
        const engine::PrefStore& store = GetEngine().GetPrefs();
        const bool rotate = family == Define::GameMode::rotate;
        // Each family is saved under its own key, so reading the other family's key would say
        // nothing about this win.
        const auto stored = store.Get(rotate ? "RotateDataGameModeSaveName" : "DataGameModeSave");
        ASSERT_TRUE(stored);
        const std::string text = *stored;
        // Reads the single digit after a level's state key: for `{"id":1,"levelState":2` it gives
        // 2, and -1 if the key is absent. The comma after the id keeps level 1 from matching level
        // 10. The first match in the text counts, and the state must stay one digit long.
        const auto level = [&](int id) {
            const std::string key = "{\"id\":" + std::to_string(id) + ",\"levelState\":";
            const auto at = text.find(key);
            return at == std::string::npos ? -1 : text[at + key.size()] - '0';
        };
        EXPECT_EQ(level(1), 2) << "finished, family " << static_cast<int>(family);
        EXPECT_EQ(level(2), 1) << "the next open, family " << static_cast<int>(family);
    }
}

TEST_F(ResultFlowTest, Retry_PlaysTheSameLevelAgain) {
    Play(Define::GameMode::normal, 1, 1);
    UITipScore* score = WinToResult();
    ASSERT_NE(score, nullptr);
    TapButton(score->mBtnRetry);
    host->StepSeconds(3);
    EXPECT_EQ(control->mPresentLevelId, 1);
    // Both flags have to be cleared for the replay: Solve ends by checking mWin, and a value left
    // from the first win would let it pass without a solved board.
    EXPECT_FALSE(game->mFinish);
    EXPECT_FALSE(game->mWin);
    EXPECT_FALSE(Pieces().empty());
}

// The last level offers the menu of the family played, with home behind it.
TEST_F(ResultFlowTest, LastLevel_MenuOpensTheMenuOfTheFamilyPlayed) {
    for (Define::GameMode family : {Define::GameMode::normal, Define::GameMode::rotate}) {
        Restart();
        // Level 60 is the last of the mode, so there is no next level and the same button reads
        // "Menu" instead of "Next".
        Play(family, 1, 60);
        UITipScore* score = WinToResult();
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->mNextLevelBtn->text, "Menu");
        TapButton(score->mBtnNext);
        host->StepSeconds(3);
        ui::UIMenu* menu = family == Define::GameMode::rotate ? control->uirotatemenu.Get()
                                                              : control->uimenu.Get();
        EXPECT_TRUE(menu->IsShow());
        EXPECT_FALSE(game->IsShow());
        // The menu is opened from the game here, not from home, so its previous dialog has to be
        // set to home for the way back to lead there.
        EXPECT_EQ(menu->uiLastDialog.Get(), static_cast<ui::UIDialog*>(control->uihome.Get()));
    }
}

TEST_F(ResultFlowTest, TenthLevel_GivesOneHintOnTheFirstWinOnly) {
    Play(Define::GameMode::normal, 1, 10);
    const int before = Hints();
    Solve();
    // At 1.6 seconds the gift is up and the result dialog does not exist yet: the result waits
    // until the gift is confirmed.
    host->StepSeconds(1.6f);
    ASSERT_TRUE(Gift().IsShow());
    // The hint is paid when the gift appears, not on OK; the same total is checked again after the
    // tap to show that OK adds nothing.
    EXPECT_EQ(Hints(), before + 1);
    EXPECT_EQ(host->TextOf("mTipsNum"), "+1");
    EXPECT_EQ(host->TextOf("mTipsDesc"), "Congratulations!\nGot a gift!");
    EXPECT_EQ(control->mTipScore.Get(), nullptr);
    host->PressBack();
    host->Step(3);
    EXPECT_TRUE(Gift().IsShow());
    TapButton(Gift().mBtnOK);
    host->StepSeconds(3);
    UITipScore* score = control->mTipScore.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(Hints(), before + 1);
    // The game screen keeps its own hint number, which must follow the user's stored one.
    EXPECT_EQ(game->mTipNum, before + 1);

    // Lets the count run out before Retry is pressed, because buttons of the dialog stay hidden
    // while it runs.
    host->StepSeconds(4);
    TapButton(score->mBtnRetry);
    host->StepSeconds(3);
    // Level 10 is now already finished, so this win gives no gift and goes straight on to the
    // result.
    Solve();
    host->StepSeconds(3.5f);
    EXPECT_FALSE(Gift().IsShow());
    EXPECT_NE(control->mTipScore.Get(), nullptr);
    EXPECT_EQ(Hints(), before + 1);
}

TEST_F(ResultFlowTest, StarThresholds_AnnounceTheOpenedMode) {
    // `othersFinished` is the star total before the win, which adds one. `openedMode` is 0 when no
    // numbered mode opens, and then `text` is what the tip should say.
    struct Case {
        int othersFinished;
        const char* text;
        int openedMode;
    };
    // 29 + 1 = 30 announces Brain Mode, 479 + 1 = 480 opens mode 11, and 480 + 1 = 481 lies past
    // the threshold: no tip, and mode 11 stays locked because FinishLevels writes stars without
    // opening modes.
    for (const Case& c :
         {Case{29, "Brain Mode! Open Up!", 0}, Case{479, "", 11}, Case{480, "", 0}}) {
        Restart();
        StartScene();
        // Stars from other modes, then the win of level 1 of mode 1 makes the total.
        int left = c.othersFinished;
        // Fills modes from 2 upwards, each up to its own number of levels. With 60 levels a mode,
        // 479 stars would fill modes 2 to 8 and 59 levels of mode 9. Mode 1 is left out so that
        // its level 1 is still a first win.
        for (int mode = 2; left > 0; ++mode) {
            const int count =
                std::min(left, data::DataGameProgress::Instance()->GetGameModeData(mode)->levelNum);
            FinishLevels(Define::GameMode::normal, mode, count);
            left -= count;
        }
        Play(Define::GameMode::normal, 1, 1);
        ASSERT_NE(WinToResult(), nullptr);
        rewards::UITipTop& top = *control->uiTipTop;
        const std::string mode11 = data::DataGameProgress::Instance()->GetGameModeName(11);
        const bool announced = c.othersFinished + 1 == 30 || c.othersFinished + 1 == 480;
        if (!announced) {
            EXPECT_FALSE(top.IsShow()) << c.othersFinished;
            EXPECT_TRUE(data::DataGameProgress::Instance()->GetGameModeData(11)->isLock);
            continue;
        }
        const std::string expected = c.openedMode ? mode11 + "! Open Up!" : c.text;
        EXPECT_EQ(top.mDesc->text, expected);
        // Mode 11 is checked in the 30 star case too, where it must still be locked.
        EXPECT_EQ(data::DataGameProgress::Instance()->GetGameModeData(11)->isLock,
                  c.openedMode != 11);
    }
}

TEST_F(ResultFlowTest, TopTip_ClosesItselfAfterFourSecondsAndIgnoresEscape) {
    StartScene();
    // 29 stars plus the coming win make 30, the total that brings up the tip.
    FinishLevels(Define::GameMode::normal, 2, 29);
    Play(Define::GameMode::normal, 1, 1);
    Solve();
    host->StepSeconds(3.5f);
    rewards::UITipTop& top = *control->uiTipTop;
    ASSERT_TRUE(top.IsShow());
    host->PressBack();
    // The tip is still up 5.5 seconds after the win and gone at 8.5. It opens some time after the
    // win, so the waits bracket its closing rather than measure the four seconds exactly.
    host->StepSeconds(2);
    EXPECT_TRUE(top.IsShow());
    host->StepSeconds(3);
    EXPECT_FALSE(top.IsShow());
}

// Go: tip, result and game screen close one after the other, then home for the rotate family.
TEST_F(ResultFlowTest, TopTip_GoForBrainModeLeavesForHomeWhichOpensTheRotateFamily) {
    StartScene();
    FinishLevels(Define::GameMode::normal, 2, 29);
    Play(Define::GameMode::normal, 1, 1);
    Solve();
    host->StepSeconds(3.5f);
    rewards::UITipTop& top = *control->uiTipTop;
    ASSERT_TRUE(top.IsShow());
    TapButton(top.mBtnGoToPlay);
    // Four seconds cover the closings, which run one after another; a shorter wait could find the
    // game screen still open.
    host->StepSeconds(4);
    EXPECT_FALSE(top.IsShow());
    EXPECT_EQ(control->mTipScore.Get(), nullptr);
    EXPECT_FALSE(game->IsShow());
    EXPECT_TRUE(control->uihome->IsShow());
    // The 29 stars set beforehand plus the one just won.
    EXPECT_EQ(control->GetPresentStar(), 30);
}

TEST_F(ResultFlowTest, Rotate_DiamondsForFirstWinsAndTheModeCompleteNoneOnAReplay) {
    StartScene();
    const int start = Diamonds();
    Play(Define::GameMode::rotate, 1, 1);
    UITipScore* score = WinToResult();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(Diamonds(), start + 1);
    EXPECT_TRUE(score->mStar->ActiveSelf());
    EXPECT_EQ(score->mDiamondGiftNum->text, "+1");

    // The replay of a finished level still wins and opens the result, but pays nothing and shows
    // neither the star nor the diamond gift.
    TapButton(score->mBtnRetry);
    host->StepSeconds(3);
    score = WinToResult();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(Diamonds(), start + 1);
    EXPECT_FALSE(score->mStar->ActiveSelf());
    EXPECT_FALSE(score->mDiamondGift->ActiveSelf());

    // All but level 60 finished: winning it completes the mode.
    FinishLevels(Define::GameMode::rotate, 2, 0);
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    // A reference, not a copy: the states written in the loop have to reach the store that
    // SaveRotate writes.
    data::DataGameModeSave& mode = *progress.GetRotateGameModeData(1);
    // Covers ids 2 to 59 of 60: level 1 was won above, and the last level must stay open for the
    // win that completes the mode.
    for (int id = 2; id < mode.levelNum; ++id)
        mode.levels[static_cast<std::size_t>(id - 1)].levelState = Define::LevelState::isFinish;
    // The count of finished levels is kept apart from the level states, so both are set: 59 here,
    // which the final win turns into 60.
    progress.GetRotateDataGameModeProgressList()[0] = mode.levelNum - 1;
    progress.SaveRotate();
    TapButton(score->mBtnRetry);
    host->StepSeconds(3);
    Play(Define::GameMode::rotate, 1, mode.levelNum);
    score = WinToResult();
    ASSERT_NE(score, nullptr);
    // The first 1 is from level 1. Of the 11, one is for the first win of level 60, as for any
    // first win, and the other ten are for completing the mode.
    EXPECT_EQ(Diamonds(), start + 1 + 11);
    EXPECT_EQ(score->mDiamondGiftNum->text, "+11");
    EXPECT_TRUE(score->mChecked->ActiveSelf());
    EXPECT_FLOAT_EQ(score->mStarProgressBar->Rect().Size().x, 380);
}

// Paid with the win: leaving the result at once keeps the diamond.
TEST_F(ResultFlowTest, Rotate_DiamondIsPaidWhenTheResultOpens) {
    StartScene();
    const int start = Diamonds();
    Play(Define::GameMode::rotate, 1, 1);
    Solve();
    // Stops as the dialog opens and before its count starts, so the payment cannot depend on the
    // player watching the count to its end.
    host->StepSeconds(3.5f);
    ASSERT_NE(control->mTipScore.Get(), nullptr);
    EXPECT_EQ(Diamonds(), start + 1);
}

TEST_F(ResultFlowTest, Unlock_SixtyDiamondsOpenTheModeFiftyNineSayTooFew) {
    // The price is 60, so these are the smallest amount that is enough and the largest that is
    // not.
    for (int owned : {60, 59}) {
        Restart();
        StartScene();
        data::DataGameUser& user = *data::DataGameUser::Instance();
        // SetUserCoins takes a change, not a total, so the current balance is subtracted to end up
        // with exactly `owned`.
        user.SetUserCoins(owned - Diamonds());
        // This is a copy, which keeps its old lock state after the purchase; the check further
        // down therefore asks the store again.
        data::DataGameModeSave mode =
            *data::DataGameProgress::Instance()->GetRotateGameModeData(12);
        ASSERT_TRUE(mode.isLock);
        control->ShowUnlock(true, nullptr, nullptr, mode);
        host->StepSeconds(1);
        auto* tip = host->Find("UITipUnlock")->GetComponent<rewards::UITipUnlock>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->mGameMode.id, 12);
        // A second press while it pays charges nothing more.
        const std::uint64_t writes = GetEngine().GetPrefs().CommitCount();
        TapButton(tip->mBtnUnlock);
        // Called directly, straight after the tap and without a frame between, to hit the tip
        // while the first press is still being handled.
        tip->UnlockNow();
        const bool enough = owned >= 60;
        // The price and the opened mode: both on disk or neither.
        EXPECT_EQ(GetEngine().GetPrefs().CommitCount(), writes + (enough ? 1 : 0));
        host->StepSeconds(2.5f);
        // 60 - 60 leaves 0, while a refused purchase leaves the 59 untouched.
        EXPECT_EQ(Diamonds(), enough ? 0 : 59);
        EXPECT_EQ(data::DataGameProgress::Instance()->GetRotateGameModeData(12)->isLock, !enough);
        EXPECT_EQ(control->uiTipNoDaimond->IsShow(), !enough);
        if (enough) {
            EXPECT_TRUE(tip->mSuccess->ActiveSelf());
            EXPECT_FALSE(tip->mMain->ActiveSelf());
            TapButton(tip->mBtnSuccessOK);
            host->StepSeconds(1.5f);
            EXPECT_FALSE(tip->IsShow());
        }
        host->StepSeconds(2);
        // The tip's object is gone in both cases: after OK on success, and without any further tap
        // when the diamonds were too few.
        EXPECT_EQ(host->Find("UITipUnlock"), nullptr);
    }
}

// The simulated phone with "rate_pop" 3 in its online configuration.
class RatingTest : public ResultFlowTest {
protected:
    // Order matters: the file is written before the phone is made from it, and the parameters are
    // refreshed before the scene is built, so "rate_pop" is known by the first win.
    void SetUp() override {
        const auto config = folder.Path() / "online.json";
        std::ofstream(config) << R"({"app_opts": "rate_pop=3;force_redirect=0"})";
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = folder.Path();
        settings.onlineConfig = config.string();
        phone.emplace(settings, device::DeviceHost{});
        phone->OnlineConfig()->Refresh();
        StartScene();
        data::DataGameUser::Instance();
    }

    // Two wins without a prompt, then the third shows it.
    rewards::UITipRate& ThirdWin() {
        // The first two wins must reach the result without a prompt. EXPECT is used instead of
        // ASSERT because a function that returns a value cannot contain fatal assertions.
        for (int level = 1; level <= 2; ++level) {
            Play(Define::GameMode::normal, 1, level);
            EXPECT_NE(WinToResult(), nullptr);
            EXPECT_FALSE(control->uiTipRate->IsShow());
            // The result is hidden by hand, with no button pressed, so that the next Play chooses
            // the level instead of the dialog.
            control->mTipScore->HideSilently();
            host->Step(2);
        }
        Play(Define::GameMode::normal, 1, 3);
        Solve();
        // Stops where the prompt comes up, before the result; waiting for the result here would be
        // in vain, as it follows the player's answer.
        host->StepSeconds(1.6f);
        return *control->uiTipRate;
    }

    // Declared before the phone and so destroyed after it: the phone's data folder still exists
    // while the phone shuts down.
    testing::TempFolder folder;
    std::optional<device::Device> phone;
};

TEST_F(RatingTest, Stars_ThreeGiveHintsFourAlsoOpenTheStore) {
    std::vector<std::string> opened;
    // Records the last argument of each launch instead of starting anything, and returns true to
    // report a successful launch.
    GetEngine().GetApplication().SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    rewards::UITipRate& rate = ThirdWin();
    ASSERT_TRUE(rate.IsShow());
    host->PressBack();
    host->Step(3);
    EXPECT_TRUE(rate.IsShow());
    const int before = Hints();
    // The list starts at 0, so this is the fourth star. The tap on the fifth right after it must
    // be ignored: the hints rise by 2 once, and one store address is recorded.
    TapButton(rate.mStars[3]);
    TapButton(rate.mStars[4]);
    host->StepSeconds(1);
    EXPECT_EQ(Hints(), before + 2);
    ASSERT_TRUE(Gift().IsShow());
    EXPECT_EQ(host->TextOf("mTipsDesc"), "Congratulations!\nThanks for your appraise!");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.hexmosaic.game"});
    EXPECT_TRUE(rewards::RateController::Instance()->saveData.isRated);
    TapButton(Gift().mBtnOK);
    host->StepSeconds(3);
    EXPECT_NE(control->mTipScore.Get(), nullptr);
    EXPECT_EQ(data::GameSaveData::Instance()->GetData("RateCtrlSaveDate"),
              R"({"askedRateTime":3,"isRated":true})");
}

TEST_F(RatingTest, Stars_ThreeNeverOpenTheStore) {
    bool opened = false;
    GetEngine().GetApplication().SetLauncher(
        [&](const std::vector<std::string>&) { return opened = true; });
    rewards::UITipRate& rate = ThirdWin();
    const int before = Hints();
    // Index 2 is the third star, the highest rating here that pays the two hints without opening
    // the store.
    TapButton(rate.mStars[2]);
    host->StepSeconds(1);
    EXPECT_EQ(Hints(), before + 2);
    EXPECT_FALSE(opened);
}

TEST_F(RatingTest, Close_GoesStraightOnAndAsksAgainThreeWinsLater) {
    rewards::UITipRate& rate = ThirdWin();
    const int before = Hints();
    TapButton(rate.mBtnClose);
    host->StepSeconds(3);
    EXPECT_FALSE(Gift().IsShow());
    EXPECT_EQ(Hints(), before);
    EXPECT_NE(control->mTipScore.Get(), nullptr);
    // Closing is not rating: isRated stays false and nothing is paid, but the win count at which
    // the prompt was shown is still recorded.
    EXPECT_FALSE(rewards::RateController::Instance()->saveData.isRated);
    EXPECT_EQ(rewards::RateController::Instance()->saveData.askedRateTime, 3);
}

// Scripted answers of the social SDK.
class ShareTest : public ResultFlowTest {
protected:
    // `onlineParams` (JSON) puts the game on the simulated phone with those parameters.
    void Start(std::vector<device::ShareResult> results, const std::string& onlineParams = {}) {
        device::DeviceSettings settings;
        settings.dataFolder = folder.Path();
        settings.shareResults = std::move(results);
        if (!onlineParams.empty()) {
            settings.kind = device::DeviceKind::AndroidSim;
            settings.onlineConfig = (folder.Path() / "params.json").string();
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the phone is created and can read it.
            std::ofstream(settings.onlineConfig) << onlineParams;
        }
        phone.emplace(settings, device::DeviceHost{});
        // A fixed time in mid-morning keeps a test from running across midnight, and adding 24
        // hours later lands on the next calendar day.
        GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-24T10:00"));
        StartScene();
    }
    void ShareFromHome() {
        TapButton(control->uihome->mDailyHint);
        // The scripted answer arrives through the phone's main-thread queue, which the test runs
        // itself; the frames after it let the game act on the answer.
        phone->MainThread().RunPending();
        host->Step(3);
    }

    testing::TempFolder folder;
    std::optional<device::Device> phone;
};

// The five scripted results are used up in order, one per ShareFromHome: error, cancel, then three
// successes, of which the second falls on an already rewarded day.
TEST_F(ShareTest, Results_OnlyASuccessPaysOncePerDay) {
    Start({device::ShareResult::Error("no network"), device::ShareResult::Cancel(),
           device::ShareResult::Success(), device::ShareResult::Success(),
           device::ShareResult::Success()});
    const int start = Hints();
    ShareFromHome();
    ShareFromHome();
    EXPECT_EQ(Hints(), start);
    EXPECT_FALSE(Gift().IsShow());
    EXPECT_TRUE(control->uihome->mDailyFreeHints->ActiveSelf());

    ShareFromHome();
    EXPECT_EQ(Hints(), start + 2);
    ASSERT_TRUE(Gift().IsShow());
    EXPECT_EQ(host->TextOf("mTipsDesc"), "Finish daily share task.\nGot hints as a gift!");
    EXPECT_FALSE(control->uihome->mDailyFreeHints->ActiveSelf());
    // The gift is confirmed first, because while it is open it would be in the way of the next tap
    // on the home screen.
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);

    // A second success on the same day is dropped, not kept for tomorrow.
    ShareFromHome();
    EXPECT_EQ(Hints(), start + 2);
    // False although a share has just succeeded: the second success leaves no mark, so the coming
    // day starts without a reward waiting.
    EXPECT_FALSE(rewards::FBSdk::Instance()->TodayShareSuccess());
    host->MoveClock(24 * 3600);
    host->Step(3);
    EXPECT_EQ(Hints(), start + 2);

    // On the new day a success pays again, which makes 2 + 2 = 4 hints in total.
    ShareFromHome();
    EXPECT_EQ(Hints(), start + 4);
}

TEST_F(ShareTest, Link_TheOnlineAddressUntitledWithAnEventPerStep) {
    Start({device::ShareResult::Error("no network"), device::ShareResult::Cancel(),
           device::ShareResult::Success()},
          R"({"fb_share": "url=https://example.org/hex"})");
    host->StepSeconds(2); // the online configuration arrives
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        ShareFromHome();
    EXPECT_TRUE(log.Contains(R"(Share: "https://example.org/hex" titled "" described "")"));
    std::vector<std::string> events;
    // The cast to a reference throws if the phone's analytics is not the recording kind, so the
    // test cannot pass on an empty list by mistake.
    for (const device::AnalyticsRecord& record :
         dynamic_cast<device::RecordingAnalytics&>(*phone->Analytics()).Recorded())
        if (record.call == "event" && record.arguments.front() == "FaceBookShare")
            events.push_back(record.arguments.at(1));
    // An error sends nothing of its own.
    EXPECT_EQ(events, (std::vector<std::string>{"Enter", "Enter", "Cancel", "Enter", "Success"}));
}

TEST_F(ShareTest, ResultDialog_ShareGoesOnceRewardedTrophyOnlyWithPromotion) {
    Start({device::ShareResult::Success()});
    Play(Define::GameMode::normal, 1, 1);
    UITipScore* score = WinToResult();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->mBtnShare->GetGameObject().ActiveSelf());
    EXPECT_FALSE(score->mBtnTrophy->GetGameObject().ActiveSelf());
    TapButton(score->mBtnShare);
    phone->MainThread().RunPending();
    host->Step(3);
    ASSERT_TRUE(Gift().IsShow());
    // The button disappears while the dialog is still open, so one result cannot be shared for a
    // reward twice.
    EXPECT_FALSE(score->mBtnShare->GetGameObject().ActiveSelf());
    EXPECT_FALSE(score->mBtnTrophy->GetGameObject().ActiveSelf());
}

TEST_F(ShareTest, Options_TheShareLineShowsWhileTodaysShareIsUnrewarded) {
    Start({device::ShareResult::Success()});
    ui::UIOption& option = *control->uioption;
    TapButton(control->uihome->mOption);
    host->StepSeconds(1);
    ASSERT_TRUE(option.IsShow());
    EXPECT_TRUE(option.FBItem->ActiveSelf());
    TapButton(option.FBShareBtn);
    phone->MainThread().RunPending();
    host->Step(3);
    ASSERT_TRUE(Gift().IsShow());
    EXPECT_FALSE(option.FBItem->ActiveSelf()) << "refreshed at the reward";
    // The gift has to be closed before the back key is pressed below, since a gift ignores that
    // key and the options would stay open.
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);

    host->PressBack();
    host->StepSeconds(1);
    ASSERT_FALSE(option.IsShow());
    TapButton(control->uihome->mOption);
    host->StepSeconds(1);
    EXPECT_FALSE(option.FBItem->ActiveSelf()) << "the same day";
    host->PressBack();
    host->StepSeconds(1);

    // The line comes back when the options are opened again on the new day, without a restart of
    // the scene.
    host->MoveClock(24 * 3600);
    TapButton(control->uihome->mOption);
    host->StepSeconds(1);
    EXPECT_TRUE(option.FBItem->ActiveSelf()) << "the next day";
}

TEST_F(ResultFlowTest, Video_FinishedPaysFailedIsForgottenBothIsLeft) {
    StartScene();
    struct Case {
        bool finish;
        bool fail;
        int hints;
        bool forgotten;
    };
    // A finished video pays one hint and is cleared, a failed one is cleared without pay, and one
    // with both flags set is neither paid nor cleared.
    for (const Case& c :
         {Case{true, false, 1, true}, Case{false, true, 0, true}, Case{true, true, 0, false}}) {
        ads::AdBase video;
        video.videoFinish = c.finish;
        video.videoFail = c.fail;
        const int before = Hints();
        control->ShowTipVideoOpen(false, nullptr, nullptr);
        ads::AdSdk::Instance()->SetCurrentVideo(&video);
        host->Step(2);
        EXPECT_EQ(Hints(), before + c.hints) << c.finish << c.fail;
        EXPECT_EQ(ads::AdSdk::Instance()->GetCurrentVideo() == nullptr, c.forgotten)
            << c.finish << c.fail;
        // The video tip closes when the hint is paid and otherwise stays open, so the player can
        // try again.
        EXPECT_EQ(control->uiTipVideoOpen->IsShow(), c.hints == 0) << c.finish << c.fail;
        if (c.hints) {
            EXPECT_EQ(host->TextOf("mTipsDesc"),
                      "Thank you for watching ads video.Got hints as a gift!");
            TapButton(Gift().mBtnOK);
            host->StepSeconds(1);
        }
        // `video` lives on this loop's stack, so the SDK must let go of it before the round ends,
        // above all in the case where the game leaves it in place.
        ads::AdSdk::Instance()->SetCurrentVideo(nullptr);
        // The cases share one scene, so a tip left open by an unpaid case is put away before the
        // next one.
        control->uiTipVideoOpen->HideSilently();
    }
}

TEST_F(ResultFlowTest, Video_WaitsWhileAGiftIsOnShow) {
    StartScene();
    control->ShowTipGetGift(2, "first");
    host->Step(2);
    ads::AdBase video;
    video.videoFinish = true;
    ads::AdSdk::Instance()->SetCurrentVideo(&video);
    // Taken after the first gift has paid its 2 hints, so the later + 1 is the video's alone.
    const int before = Hints();
    host->Step(5);
    EXPECT_EQ(Hints(), before);
    // The finished video is kept while it waits; clearing it here would lose the player's hint.
    EXPECT_EQ(ads::AdSdk::Instance()->GetCurrentVideo(), &video);
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);
    EXPECT_EQ(Hints(), before + 1);
    EXPECT_EQ(ads::AdSdk::Instance()->GetCurrentVideo(), nullptr);
}

// Handed over, a gift is the player's at once; a second waits for the first's OK.
TEST_F(ResultFlowTest, Gifts_PayAtOnceAndShowOneAfterAnother) {
    StartScene();
    const int before = Hints();
    int callbacks = 0;
    control->ShowTipGetGift(2, "first", [&] { ++callbacks; });
    control->ShowTipGetGift(3, "second", [&] { ++callbacks; });
    // A gift of no hints still takes its turn in the queue, but it shows the fixed kAlreadySolved
    // text instead of the one given, and no bulb.
    control->ShowTipGetGift(0, "ignored");
    host->Step(3);
    // 2 + 3 + 0 = 5 hints are there while the first gift is still on show.
    EXPECT_EQ(Hints(), before + 5);
    EXPECT_EQ(host->TextOf("mTipsDesc"), "first");
    // The gift on show is not counted: the second one and the one without hints are waiting.
    EXPECT_EQ(Gift().Pending(), 2u);
    // The quick second tap must not confirm the next gift as well, so one callback has run and
    // "second" is on show.
    TapButton(Gift().mBtnOK);
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(host->TextOf("mTipsDesc"), "second");
    EXPECT_EQ(host->TextOf("mTipsNum"), "+3");
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(host->TextOf("mTipsDesc"), rewards::UITipGetGift::kAlreadySolved);
    EXPECT_FALSE(Gift().mGiftBulb->ActiveSelf());
    TapButton(Gift().mBtnOK);
    host->StepSeconds(1);
    EXPECT_FALSE(Gift().IsShow());
    EXPECT_EQ(Hints(), before + 5);
}

} // namespace

} // namespace hex::flows
