/*
 * Plays the game in a headless host through simulated presses, drags and keys, then checks which
 * dialogs are open, what they show and what the data stores keep. Progress or settings that a
 * screen must find on opening are written to the stores first; Start then builds the scene, and a
 * test walks on from home or jumps into a level with app::StartLevel. The fixture's host and
 * control are shared by the steps of a test, so each step depends on the screen the last one left.
 * Waits are simulated seconds, so a settle time is part of what is tested. AnalyticsTest adds a
 * simulated phone that must exist before Start.
 */
#include "app/PlayScene.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIHandGuide.h"
#include "data/DataGameUser.h"
#include "data/DataGuides.h"
#include "data/DataSetting.h"
#include "flows/ShellFixture.h"
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioSource.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/ui/Toggle.h"
#include "rewards/UITipGetGift.h"
#include "rewards/UITipScore.h"
#include "rewards/UITipVideoAddHints.h"
#include "support/TempFolder.h"
#include "ui/UIHome.h"
#include "ui/UILevel.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuItem.h"
#include "ui/UINormalMenu.h"
#include "ui/UIOption.h"
#include "ui/UIScrollControl.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hex::flows {
namespace {

namespace drop = core::piece_drop;

TEST_F(ShellTest, Road_HomePlayModeLevelPieceAndBackStepByStep) {
    Start();
    EXPECT_EQ(ActiveDialogs(), Names{"UIHome"});
    Tap("UIHome/mPlay");
    EXPECT_EQ(ActiveDialogs(), Names{"UINormalMenu"});
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "1/25");
    // A positive distance drags leftwards, here from x 510 to x 210, and brings in the next page;
    // the negative one drags the same way back.
    Swipe(300);
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "2/25");
    Swipe(-300);
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "1/25");
    Tap("UINormalMenu/uiMenuItemList/0");
    EXPECT_EQ(ActiveDialogs(), Names{"UILevel"});
    EXPECT_EQ(host->TextOf("Canvas/UILevel/Ribbon/uiLevelTitle"), "Beginner");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    ASSERT_EQ(ActiveDialogs(), Names{"UIGame"});
    EXPECT_EQ(control->mPresentLevelId, 1);

    core::UIBlockContainer& piece = *control->uigame->blockContainerList[0];
    PlacePiece(piece);
    // Piece ids count from 1 and the groups of board cells from 0, so piece 1 belongs on group 0.
    // PlacePiece picks its target cells by the same rule.
    for (const auto& cell : control->uigame->blockCombinationInBoardList[piece.id - 1])
        EXPECT_EQ(cell->mState, core::Define::BlockState::isFilled);

    // A piece is on the board: the back key asks first.
    Back();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces. UIGame is still listed because the question opens over the level
    // instead of replacing it.
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipQuit"}));
    Tap("UITipQuit/ClickToQuit", 1.6f);
    EXPECT_EQ(ActiveDialogs(), Names{"UILevel"});
    Back();
    EXPECT_EQ(ActiveDialogs(), Names{"UINormalMenu"});
    Back();
    EXPECT_EQ(ActiveDialogs(), Names{"UIHome"});
}

// The first showing of a run opens on the page the screen chose, as every later one does.
TEST_F(ShellTest, Pages_TheFirstShowingOpensOnTheChosenPage) {
    // Written before Start, so the very first showing has to work from stored progress. Mode 1 is
    // won through its last level, 60, which makes mode 2 the page to open on, and mode 2 is won
    // through level 25.
    FinishNormalLevels(1, 1, 60);
    FinishNormalLevels(2, 1, 25);
    Start();
    Back(); // the tip that the rotate family is open
    ASSERT_EQ(ActiveDialogs(), Names{"UIHome"});
    Tap("UIHome/mPlay");
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "2/25");
    Tap("UINormalMenu/uiMenuItemList/1");
    ASSERT_EQ(ActiveDialogs(), Names{"UILevel"});
    const auto& level = dynamic_cast<const ui::UILevel&>(*control->uilevel);
    // A page holds 20 levels, so level 26 is on the page of 21 to 40, the second. currentPageIndex
    // counts from 1 and toggleArray from 0, which is why page 2 goes with dot 1.
    EXPECT_EQ(level.mUIScrollControl->currentPageIndex, 2) << "level 26 is next";
    EXPECT_TRUE(level.toggleArray[1]->IsOn());
}

TEST_F(ShellTest, Pages_OnlyTheCurrentPagesDotIsLit) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    const auto& level = dynamic_cast<const ui::UILevel&>(*control->uilevel);
    // Reads the dots afresh at each call. Comparing the whole row also catches two dots lit at
    // once or none, which a look at the expected dot alone would miss. Mode 1 has 60 levels, hence
    // three pages and three dots.
    const auto lit = [&] {
        std::vector<bool> dots;
        for (int i = 0; i < 3; ++i)
            dots.push_back(level.toggleArray[static_cast<std::size_t>(i)]->IsOn());
        return dots;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    Swipe(300);
    Swipe(300);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
    Swipe(-300);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    // A tap on a dot has to move the pages as well as light the dot, so the page index is checked
    // too: dot 0 stands for page 1.
    Tap("UILevel/toggleArray/0");
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(level.mUIScrollControl->currentPageIndex, 1);
}

// A new player's first level shows the drag until a piece is pressed, and comes back until
// one has been placed; then never again.
TEST_F(ShellTest, Guide_TheHandDragsUntilAPressAndIsLearnedByAPlacedPiece) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    // These references are kept while the level is left and entered again, so the test relies on
    // the game screen and its guide being the same objects throughout. The pieces are not, so they
    // are read from the list each time.
    core::UIGame& game = *control->uigame;
    const core::UIHandGuide& guide = *game.mHandGuide;
    const engine::GameObject& hand = guide.mHand->GetGameObject();
    ASSERT_TRUE(guide.Running());
    // Gives the hand's canvas position at the moment of the call. The first result is stored as a
    // value, so the later call can be compared with it to show movement.
    const auto at = [&] { return drop::CanvasOf(hand.GetTransform()); };
    const Vector2 first = at();
    host->StepSeconds(0.8f);
    EXPECT_GT((at() - first).Length(), 50) << "the hand drags";
    // By now 3.3 seconds have passed since the first position was taken, so a hand that made a
    // single pass and then hid would fail here.
    host->StepSeconds(2.5f);
    EXPECT_TRUE(hand.ActiveInHierarchy()) << "it repeats";

    // A press ends it; a piece let go in the tray does not teach the drag.
    host->Tap(*drop::PressPoint(host->GetEngine(), *game.blockContainerList[0]));
    host->Step(3);
    EXPECT_FALSE(hand.ActiveInHierarchy());
    EXPECT_FALSE(data::DataGuides::Instance()->DragLearned());
    // The tapped piece went back to the tray and the board is empty, so Back leaves without
    // asking. After the placed piece further down, the way out goes through UITipQuit.
    Back(1.6f);
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    EXPECT_TRUE(guide.Running()) << "not learned yet";

    PlacePiece(*game.blockContainerList[0]); // a new level has new pieces
    EXPECT_FALSE(guide.Running());
    EXPECT_TRUE(data::DataGuides::Instance()->DragLearned());
    // Looks for the stored entry itself, because the check on DataGuides before it would also pass
    // if the lesson were held only in memory.
    EXPECT_NE(host->GetEngine().GetPrefs().Get("DataGuideSave"), std::nullopt) << "kept";
    Back();
    Tap("UITipQuit/ClickToQuit", 1.6f);
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    EXPECT_FALSE(guide.Running());
    EXPECT_FALSE(hand.ActiveInHierarchy());
}

TEST_F(ShellTest, Guide_NoHandInTheRotateFamilyNorForAPlayerWhoHasWon) {
    // A single win is enough to do without the hand. The level started below is number 2, which
    // this win has opened.
    FinishNormalLevels(1, 1, 1);
    Start();
    ASSERT_TRUE(app::StartLevel(*control, {"normal", "1", "2"}));
    host->StepSeconds(1.6f);
    EXPECT_FALSE(control->uigame->mHandGuide->Running()) << "level 1 is won";
    // Hides the level directly instead of going back, which would bring up the level list. The
    // next StartLevel then leaves only the game and its guide in the list of dialogs.
    control->uigame->HideSilently();
    ASSERT_TRUE(app::StartLevel(*control, {"rotate", "1", "1"}));
    host->StepSeconds(1.6f);
    EXPECT_FALSE(control->uigame->mHandGuide->Running());
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipRotateGuide"})) << "its own guide";
}

// No video can play on the desktop: its buttons are left out instead of answering "No Video".
TEST_F(ShellTest, Desktop_NoVideoButtonsOnHomeNorOnTheResult) {
    Start();
    EXPECT_FALSE(control->uihome->mFreeHint->GetGameObject().ActiveSelf());
    // The caption is looked up beneath the button on purpose: as its child it disappears when the
    // button is switched off, without a switch of its own. That is why it is asked for its state
    // in the hierarchy, not for its own flag.
    const engine::Transform* caption =
        control->uihome->mFreeHint->GetTransform().Find("mFreeHintCaption");
    ASSERT_NE(caption, nullptr) << "the caption goes with its button";
    EXPECT_FALSE(caption->GetGameObject().ActiveInHierarchy());
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    SolveLevel();
    // The wait covers the win, the opening of the result and the appearance of its buttons.
    // Checked too early, mBtnNext might not be showing yet, and a missing mBtnWatch would prove
    // little.
    host->StepSeconds(8);
    const rewards::UITipScore* score = control->mTipScore.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->mBtnNext->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(score->mBtnWatch->GetGameObject().ActiveSelf());
}

// A locked page hides its Play; a locked rotate page offers the unlock wherever it is tapped.
TEST_F(ShellTest, Locks_ALockedRotatePageAnswersAnywhereAndShowsNoPlay) {
    // Thirty wins give the 30 stars that open the rotate family, but only its first page is open.
    // That provides one open and one locked page to compare.
    FinishNormalLevels(1, 1, 30);
    Start();
    Back(); // the tip that the rotate family is open
    ASSERT_EQ(ActiveDialogs(), Names{"UIHome"});
    Tap("UIHome/mRotate");
    ASSERT_EQ(ActiveDialogs(), Names{"UIBrainMenu"});
    const auto page = [&](int i) -> const ui::UINormalMenuItem& {
        return dynamic_cast<const ui::UINormalMenuItem&>(
            *control->uirotatemenu->uiMenuItemList[static_cast<std::size_t>(i)]);
    };
    ASSERT_FALSE(page(0).gameMode.isLock);
    ASSERT_TRUE(page(1).gameMode.isLock);
    EXPECT_TRUE(page(0).mPlay->ActiveSelf());
    EXPECT_FALSE(page(1).mPlay->ActiveSelf());
    // Tap presses a point on the screen, so the locked page has to be swiped into view before its
    // card can be hit.
    Swipe(300);
    Tap("UIBrainMenu/uiMenuItemList/1"); // the card's middle, away from its lock
    EXPECT_EQ(ActiveDialogs(), (Names{"UIBrainMenu", "UITipUnlock"}));
}

// Diamonds are earned on home (the login gift) and spent from the menus: both show them.
TEST_F(ShellTest, Diamonds_HomeAndTheModePagesShowTheCountAsItChanges) {
    Start();
    data::DataGameUser& user = *data::DataGameUser::Instance();
    // Reads the count as displayed on the named screen, to be compared with the store's count.
    // Comparing with the store and not with a literal 7 keeps the test independent of the balance
    // the player started with.
    const auto shown = [&](const char* screen) {
        return host->TextOf(std::string("Canvas/") + screen + "/mDiamondNum");
    };
    EXPECT_EQ(shown("UIHome"), std::to_string(user.GetDataCoin().kindOne));
    user.SetUserCoins(7);
    // One frame has to be enough for the open home screen to follow the store; it is not closed
    // and shown again in between.
    host->Step();
    EXPECT_EQ(shown("UIHome"), std::to_string(user.GetDataCoin().kindOne)) << "follows a gift";
    Tap("UIHome/mPlay");
    EXPECT_EQ(shown("UINormalMenu"), std::to_string(user.GetDataCoin().kindOne));
}

// A gift icon hides its level's number, which a fade would otherwise show through it.
TEST_F(ShellTest, Level_TheNumberUnderAGiftIconIsNotDrawn) {
    // Nine wins leave level 10 open and level 20 locked, so both kinds of gift level can be seen
    // at once, with level 9 as an ordinary level beside them. Items are indexed by level number
    // minus one.
    FinishNormalLevels(1, 1, 9);
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    const auto& level = dynamic_cast<const ui::UILevel&>(*control->uilevel);
    const ui::UILevelItem& ten = *level.uiLevelItemList[9];
    const ui::UILevelItem& twenty = *level.uiLevelItemList[19];
    for (const ui::UILevelItem* gift : {&ten, &twenty}) {
        EXPECT_TRUE(gift->mLevelGiftIcon->ActiveSelf());
        EXPECT_FALSE(gift->mTextLevelNum->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(twenty.mTextLevelNum->text, "20") << "a locked gift level keeps its text";
    EXPECT_TRUE(level.uiLevelItemList[8]->mTextLevelNum->GetGameObject().ActiveSelf());
    FinishNormalLevels(1, 10, 10);
    // The win of level 10 was written straight to the store, so the list is left and shown again
    // before its items are checked. The references taken above must still name the same items
    // afterwards.
    Back();
    Tap("UINormalMenu/uiMenuItemList/0");
    EXPECT_FALSE(ten.mLevelGiftIcon->ActiveSelf());
    EXPECT_TRUE(ten.mTextLevelNum->GetGameObject().ActiveSelf()) << "a won gift level";
}

// The back key and the back arrow take the same way out of a level.
TEST_F(ShellTest, Leave_BothWaysBackAskOnlyWithAPieceOnTheBoard) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    // Both rounds run in one game: each begins and ends on the level list with level 1 not won, so
    // the second round starts from the same state as the first.
    for (const bool arrow : {false, true}) {
        SCOPED_TRACE(arrow ? "the back arrow" : "the back key");
        const auto back = [&] {
            if (arrow)
                Tap("UIGame/Back");
            else
                Back();
        };
        Tap("UILevel/uiLevelItemList/0", 1.6f);
        ASSERT_EQ(ActiveDialogs(), Names{"UIGame"});
        back();
        // Together with the second that back() has already waited, this makes the 1.6 seconds that
        // leaving a level is given elsewhere.
        host->StepSeconds(0.6f);
        EXPECT_EQ(ActiveDialogs(), Names{"UILevel"}) << "an empty board leaves at once";

        Tap("UILevel/uiLevelItemList/0", 1.6f);
        PlacePiece(*control->uigame->blockContainerList[0]);
        back();
        EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipQuit"}));
        // Stay closes only the question. The piece remains on the board, so the next way back must
        // ask again, and ClickToQuit then really leaves.
        Tap("UITipQuit/Stay");
        EXPECT_EQ(ActiveDialogs(), Names{"UIGame"});
        back();
        Tap("UITipQuit/ClickToQuit", 1.6f);
        EXPECT_EQ(ActiveDialogs(), Names{"UILevel"});
    }
}

TEST_F(ShellTest, Road_ADirectStartWalksBackToHome) {
    Start();
    ASSERT_TRUE(app::StartLevel(*control, {"rotate", "2", "3"}));
    host->StepSeconds(1.6f);
    // The first rotate level is not finished: the guide shows first.
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipRotateGuide"}));
    // The guides come one after the other, Next on the first leading to the second. Both must be
    // gone before the back key can act on the level itself.
    Tap("UITipRotateGuide/Next");
    Tap("UITipDragGuide/Next");
    // No menu was opened on the way in, yet each Back must lead to the screen that a player coming
    // from home would have passed: the level list, the mode menu, then home.
    for (const char* expected : {"UIRotateLevel", "UIBrainMenu", "UIHome"}) {
        Back(1.6f);
        EXPECT_EQ(ActiveDialogs(), Names{expected});
    }
}

TEST_F(ShellTest, Rotate_At29StarsTheLockTipAt30TheFamilyOpens) {
    // Each won level counts one star, so 29 wins are one short of the rotate family. The store is
    // filled before Start to have home show the lock from the beginning.
    FinishNormalLevels(1, 1, 29);
    Start();
    Tap("UIHome/mRotate");
    EXPECT_EQ(ActiveDialogs(), (Names{"UIHome", "UITipLock"}));
    Back();
    EXPECT_EQ(ActiveDialogs(), Names{"UIHome"});

    // The 30th star is won; the home screen comes back.
    FinishNormalLevels(1, 30, 30);
    // The 30th win went straight into the store while home was open. Going to the menu and back
    // shows home anew, and that showing has to notice the star and play the opening of the lock.
    Tap("UIHome/mPlay");
    // Home is back after its entry animation; the lock's 0.6 s animation, then the tip.
    Back(0.9f);
    ASSERT_EQ(ActiveDialogs(), Names{"UIHome"});
    // The store must already have the family open while home still stands alone, 0.9 seconds after
    // the key. The tip comes only after the further wait, so the unlocking does not depend on the
    // tip being seen or closed.
    EXPECT_FALSE(data::DataGameProgress::Instance()->GetDataGameModeLock().rotateLock);
    host->StepSeconds(0.6f);
    EXPECT_EQ(ActiveDialogs(), (Names{"UIHome", "UITipGetBrainMode"}));
    Back();
    Tap("UIHome/mRotate");
    EXPECT_EQ(ActiveDialogs(), Names{"UIBrainMenu"});
    EXPECT_EQ(control->gameMode, core::Define::GameMode::rotate);
}

TEST_F(ShellTest, Options_OnEveryScreenTheBackKeyClosesOnlyThem) {
    Start();
    // Opens the options over a screen and closes them with the back key. The screen is left as it
    // was found, so the walk can go on from there. The button's name is a parameter because it
    // differs from screen to screen. In the level this also shows that the key does not leave the
    // game underneath.
    const auto check = [&](const std::string& screen, const std::string& option) {
        Tap(screen + "/" + option);
        EXPECT_EQ(ActiveDialogs(), (Names{screen, "UIOption"})) << screen;
        Back();
        EXPECT_EQ(ActiveDialogs(), Names{screen}) << screen;
    };
    check("UIHome", "mOption");
    Tap("UIHome/mPlay");
    check("UINormalMenu", "Option");
    Tap("UINormalMenu/uiMenuItemList/0");
    check("UILevel", "Option");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    check("UIGame", "mBtnOption");
}

TEST_F(ShellTest, Options_SoundOffIsSilentAndKeptOnMusicSwitchesBothSources) {
    Start();
    Tap("UIHome/mOption");
    // Throws away the sounds of the way here, such as the click that opened the options, so the
    // next call reports only what the toggle itself caused.
    TakeSounds();
    Tap("UIOption/ToggleSound");
    EXPECT_TRUE(TakeSounds().empty()) << "switching sound off plays no click";
    EXPECT_FALSE(data::DataSetting::Instance()->GetGameSound());
    Tap("UIOption/ToggleSound");
    // Reading the sounds also clears them, so this list holds just the second press. The setting
    // is therefore on again before the click is played, and the click is played once.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"btn_click"});
    Tap("UIOption/ToggleMusic");
    // Both sources have to be disabled, whichever of them is in use at the moment; otherwise music
    // could come back on moving between the menus and a level.
    EXPECT_FALSE(control->mAudioMusicNormal->IsEnabled());
    EXPECT_FALSE(control->mAudioMusicPlay->IsEnabled());
    EXPECT_FALSE(data::DataSetting::Instance()->GetGameMusic());
}

TEST_F(ShellTest, Hints_UsedDownToZeroThenTheVideoOffer) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    core::UIGame& game = *control->uigame;
    const int pieces = static_cast<int>(game.blockContainerList.size());
    // More hints than pieces: once every group is marked, a press costs nothing.
    data::DataGameUser::Instance()->AddUserTipGifts(pieces + 1 - game.mTipNum);
    // The gift was added to the store behind the open level's back, so the game is told to take
    // the number up. With 3 pieces and 2 hints in hand, for example, 2 more are added to make 4.
    game.UpdateHintsNum();
    // One press more than there are pieces. With 3 pieces and 4 hints, three presses mark a group
    // each and the fourth finds nothing to mark and is not charged, which leaves 1.
    for (int i = 0; i < pieces + 1; ++i)
        Tap("UIGame/mBtnHitTip", 0.1f);
    EXPECT_EQ(game.mTipNum, 1) << "no group left to show";
    for (const auto& group : game.blockCombinationInBoardList)
        for (const auto& cell : group)
            EXPECT_TRUE(cell->mTip);

    host->StepSeconds(0.2f);
    ASSERT_EQ(ActiveDialogs(), Names{"UIGame"});
    // A fresh level with one hint left: the last one, then the offer.
    data::DataGameUser::Instance()->AddUserTipGifts(-1);
    // The restart clears the board's marks and takes the hint count from the store again. The one
    // hint left was removed just before, so the level begins with 0 and the next press must bring
    // the offer.
    game.ReStartLevel();
    host->StepSeconds(1.8f);
    EXPECT_EQ(game.mTipNum, 0);
    EXPECT_TRUE(host->Find("Canvas/UIGame/HintAnchor/mBtnHitTip/TipAdd"));
    Tap("UIGame/mBtnHitTip");
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipVideoAddHints"}));
    // No video can play on a desktop: the offer says how else hints come, and OK closes it.
    const rewards::UITipVideoAddHints& offer = *control->uiTipVideoAddHints;
    EXPECT_FALSE(offer.mBtnWatch->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(host->TextOf("Canvas/UITipVideoAddHints/Panel/NoVideo/Text"),
              "Play the daily levels and share\nthe game each day for more hints.");
    EXPECT_EQ(host->Find("Canvas/UITipVideoAddHints/Panel/VideoOffer"), nullptr);
    Tap("UITipVideoAddHints/OK");
    EXPECT_EQ(ActiveDialogs(), Names{"UIGame"});
    // Closing the offer must not grant anything, so the count is checked again after OK.
    EXPECT_EQ(game.mTipNum, 0);
}

// The desktop has no social network: its share puts the link on the clipboard and says so,
// and today's first share pays as any share does.
TEST_F(ShellTest, Desktop_ShareCopiesTheLinkAndPaysOncePerDay) {
    // Declared before the device that is given its Host(), so it is destroyed after it: local
    // objects go in reverse order. Both are in place before the scene is built.
    device::EngineHost link(host->GetEngine());
    device::DeviceSettings settings;
    settings.dataFolder = host->DataFolder();
    device::Device desktop(settings, link.Host());
    Start();
    // Emptying the clipboard first makes sure that a link found there comes from this press. The
    // tap waits for no time, then the work queued for the device's main thread is run by hand, and
    // only then do frames pass so that the notice and any gift can appear.
    const auto share = [&](const std::string& button) {
        host->GetEngine().GetClipboard().SetText("");
        Tap(button, 0);
        desktop.MainThread().RunPending();
        host->StepSeconds(1);
    };
    // The balance before the first share is the base for both later checks: 2 more after the
    // first, and still only 2 more after the second.
    const int hints = data::DataGameUser::Instance()->GetDataGameUser().tipGifts;
    share("UIHome/mDailyHint");
    EXPECT_EQ(host->Find("ShareSheet"), nullptr);
    EXPECT_EQ(host->GetEngine().GetClipboard().GetText(), "https://www.hexmosaic.org/videos");
    EXPECT_EQ(host->TextOf("DeviceNotices/LinkNotice/Text"), "Link copied");
    ASSERT_TRUE(control->uiTipGetGift->IsShow());
    EXPECT_EQ(host->TextOf("mTipsDesc"), "Finish daily share task.\nGot hints as a gift!");
    EXPECT_EQ(data::DataGameUser::Instance()->GetDataGameUser().tipGifts, hints + 2);
    Tap("UITipGetGift/mBtnOK");
    EXPECT_FALSE(control->uihome->mDailyFreeHints->ActiveSelf());

    // Later the same day, from the options: copied and said again, no second gift.
    host->StepSeconds(device::EngineHost::kLinkNoticeSeconds);
    // The first notice must be gone before sharing again. Otherwise the text found below could be
    // the old notice and not the answer to the second share.
    EXPECT_EQ(host->Find("LinkNotice"), nullptr);
    Tap("UIHome/mOption");
    share("UIOption/FBShareBtn");
    EXPECT_EQ(host->GetEngine().GetClipboard().GetText(), "https://www.hexmosaic.org/videos");
    EXPECT_EQ(host->TextOf("DeviceNotices/LinkNotice/Text"), "Link copied");
    // Allows a further second for a gift that would come late, so that its absence means
    // something.
    host->StepSeconds(1);
    EXPECT_FALSE(control->uiTipGetGift->IsShow());
    EXPECT_EQ(data::DataGameUser::Instance()->GetDataGameUser().tipGifts, hints + 2);
}

TEST_F(ShellTest, Quit_TheBackKeyOnHomeAsksAndExitLeaves) {
    Start();
    Back();
    EXPECT_EQ(ActiveDialogs(), (Names{"UIHome", "UIQuitWindow"}));
    Tap("UIQuitWindow/Stay");
    EXPECT_EQ(ActiveDialogs(), Names{"UIHome"});
    // Checked before Exit is pressed, so the request seen at the end can only come from Exit and
    // not from the question being shown.
    EXPECT_FALSE(host->GetEngine().GetApplication().QuitRequested());
    Back();
    Tap("UIQuitWindow/Exit");
    EXPECT_TRUE(host->GetEngine().GetApplication().QuitRequested());
}

// Everything the game keeps is saved on the way out: closing the window does not ask.
TEST_F(ShellTest, Quit_TheCloseButtonEndsTheRunAtOnce) {
    Start();
    host->PressClose();
    EXPECT_TRUE(host->GetEngine().GetApplication().QuitRequested());
    EXPECT_EQ(ActiveDialogs(), Names{"UIHome"}) << "nothing asked";
}

TEST_F(ShellTest, Win_RecordsTheLevelAndOpensTheNext) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    SolveLevel();
    // Escape between the win and the result does nothing: the win must be recorded.
    Back(0.2f);
    EXPECT_EQ(ActiveDialogs(), Names{"UIGame"});
    host->StepSeconds(3);
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipScore"}));
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    // Nothing was written to the store by the test here, so both states must come from the game's
    // own handling of the win: level 1 is finished and level 2, locked until then, is open.
    EXPECT_EQ(progress.GetGameLevelData(1, 1)->levelState, data::LevelState::isFinish);
    EXPECT_EQ(progress.GetGameLevelData(1, 2)->levelState, data::LevelState::unLock);
    EXPECT_EQ(control->GetPresentStar(), 1);
    host->StepSeconds(3);
    Tap("UITipScore/mBtnNext", 3);
    EXPECT_EQ(control->mPresentLevelId, 2);
    EXPECT_EQ(ActiveDialogs(), Names{"UIGame"});

    // Level 2 has just begun and its board is empty, so one Back reaches the level list without a
    // question.
    Back(1.6f);
    ASSERT_EQ(ActiveDialogs(), Names{"UILevel"});
    auto& level = dynamic_cast<ui::UILevel&>(*control->uilevel);
    // Items 0, 1 and 2 are levels 1, 2 and 3: won, opened by that win, and still locked. The last
    // one shows that a win opens just one level.
    EXPECT_TRUE(level.uiLevelItemList[0]->mLevelComplete->ActiveSelf());
    EXPECT_FALSE(level.uiLevelItemList[1]->mLevelLock->ActiveSelf());
    EXPECT_TRUE(level.uiLevelItemList[2]->mLevelLock->ActiveSelf());
}

// The two families share mode ids, names and level numbers: the last level of a normal mode
// won and left with Menu does not make the same level of the rotate family count as won.
TEST_F(ShellTest, Win_TheSameLevelOfTheOtherFamilyIsPlayedAfresh) {
    // Level 60 is the last of its mode, so after this win mBtnNext has no next level to start and
    // leads to the mode menu. It is also a gift level, so the gift has to be closed before the
    // result can be reached.
    FinishNormalLevels(1, 1, 59);
    Start();
    host->StepSeconds(1);
    Back(); // the rotate family's tip
    ASSERT_EQ(ActiveDialogs(), Names{"UIHome"});
    ASSERT_TRUE(app::StartLevel(*control, {"normal", "1", "60"}));
    host->StepSeconds(1.6f);
    SolveLevel();
    host->StepSeconds(3);
    Tap("UITipGetGift/mBtnOK", 2);
    host->StepSeconds(6);
    ASSERT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipScore"}));
    Tap("UITipScore/mBtnNext", 3);
    ASSERT_EQ(ActiveDialogs(), Names{"UINormalMenu"});
    Back(1.6f);
    ASSERT_EQ(ActiveDialogs(), Names{"UIHome"});

    ASSERT_TRUE(app::StartLevel(*control, {"rotate", "1", "60"}));
    host->StepSeconds(1.6f);
    Tap("UITipRotateGuide/Next");
    Tap("UITipDragGuide/Next");
    std::string error;
    // SolveLevel only drags pieces in the turn they have, which is not enough where pieces may
    // start turned. The script's solve command is used for the rotate level instead.
    auto solve = app::Script::Parse("solve", "solve", error);
    ASSERT_TRUE(solve) << error;
    const std::function<bool(const std::string&)> noShots = [](const std::string&) {
        return false;
    };
    // BeforeFrame returns true while the solver has more to do, and each pass gives it one frame
    // for its input to take effect. The end of the loop alone does not tell success, so the error
    // text is checked afterwards.
    while (solve->BeforeFrame(host->GetEngine(), noShots))
        host->Step();
    EXPECT_EQ(solve->Error(), "");
    host->StepSeconds(3);
    Tap("UITipGetGift/mBtnOK", 2); // the gift of every tenth level
    host->StepSeconds(6);
    EXPECT_EQ(ActiveDialogs(), (Names{"UIGame", "UITipScore_Brain"}));
    EXPECT_EQ(data::DataGameProgress::Instance()->GetRotateGameLevelData(1, 60)->levelState,
              data::LevelState::isFinish);
}

TEST_F(ShellTest, Level_ALockedLevelDoesNothingAndPlaysNothing) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    TakeSounds();
    // Index 4 is level 5, which is locked for a new player with only level 1 open. Sounds were
    // cleared just before, so even a button click would show up.
    Tap("UILevel/uiLevelItemList/4");
    EXPECT_EQ(ActiveDialogs(), Names{"UILevel"});
    EXPECT_TRUE(TakeSounds().empty());
}

// Pages of 720 units, one per 20 levels, and the gift levels by their state.
TEST_F(ShellTest, Level_PagesOf720AndTheGiftLevelsByState) {
    Start();
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    // The states are written directly, without winning the levels in between. That gives an open
    // gift level 10, a won one at 20 and a locked one at 30, while level 11 stays locked because
    // level 10 is not won.
    progress.GetGameLevelData(1, 10)->levelState = core::Define::LevelState::unLock;
    progress.GetGameLevelData(1, 20)->levelState = core::Define::LevelState::isFinish;
    ui::UILevel& level = *control->uilevel;
    control->uihome->HideSilently();
    struct Case {
        int mode;
        float width;
    };
    // The width is the number of pages times 720, so 4 pages make 2880. Mode 1 comes last and is
    // the one not hidden, because the item checks below read the list that it leaves open.
    for (const Case& c : {Case{24, 4 * 720}, Case{15, 5 * 720}, Case{1, 3 * 720}}) {
        control->gameMode = core::Define::GameMode::normal;
        control->mPresentMode = *progress.GetGameModeData(c.mode);
        control->ShowLevel(true, nullptr, nullptr);
        host->StepSeconds(1);
        ASSERT_TRUE(level.IsShow());
        EXPECT_FLOAT_EQ(level.mLevels->Rect().Size().x, c.width) << "mode " << c.mode;
        if (c.mode != 1)
            level.HideSilently();
    }
    const auto item = [&](int id) -> ui::UILevelItem& {
        return *level.uiLevelItemList[static_cast<std::size_t>(id - 1)];
    };
    struct Shown {
        int id;
        std::string number;
        bool gift, lock, complete;
    };
    // The number is the label's stored text, not what is visible: level 30 keeps its text under
    // the gift icon, while the open gift level 10 has an empty one. Level 20 is won, so its gift
    // is gone and it looks like any completed level.
    for (const Shown& c : {Shown{10, "", true, false, false}, Shown{20, "20", false, false, true},
                           Shown{30, "30", true, true, false}, Shown{11, "11", false, true, false},
                           Shown{1, "1", false, false, false}}) {
        ui::UILevelItem& shown = item(c.id);
        EXPECT_EQ(shown.mTextLevelNum->text, c.number) << c.id;
        EXPECT_EQ(shown.mLevelGiftIcon->ActiveSelf(), c.gift) << c.id;
        EXPECT_EQ(shown.mLevelLock->ActiveSelf(), c.lock) << c.id;
        EXPECT_EQ(shown.mLevelComplete->ActiveSelf(), c.complete) << c.id;
    }
    // The lock has two parts here: level 30 still has mLevelLock active, but its padlock icon
    // gives way to the gift.
    EXPECT_FALSE(item(30).mLevelLockIcon->ActiveSelf()) << "a locked gift level shows its gift";
}

TEST_F(ShellTest, Menu_TheListMenusLeadToTheSameLevels) {
    Start(true);
    Tap("UIHome/mPlay");
    EXPECT_EQ(ActiveDialogs(), Names{"UIMenu"});
    // Row 11 belongs to mode 12, as rows count from 0. The cast is to a reference, so a row of
    // another type throws and fails the test instead of giving a null pointer.
    auto& row = dynamic_cast<ui::UIMenuItem&>(*control->uimenu->uiMenuItemList[11]);
    EXPECT_EQ(row.mNormalTxt->text, "??") << "mode 12 is locked";
    Tap("UIMenu/uiMenuItemList/11");
    EXPECT_EQ(ActiveDialogs(), Names{"UIMenu"});
    Tap("UIMenu/uiMenuItemList/0");
    EXPECT_EQ(ActiveDialogs(), Names{"UILevel"});
}

TEST_F(ShellTest, Desktop_TheWheelAndTheArrowKeysTurnPages) {
    Start();
    Tap("UIHome/mPlay");
    host->PressKey(engine::Key::Right);
    host->StepSeconds(1);
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "2/25");
    // The wheel is fed straight into the engine's input. A positive y turns one page back, so it
    // undoes the step forward made by the arrow key.
    host->GetEngine().GetInput().OnMouseWheel({0, 1});
    host->StepSeconds(1);
    EXPECT_EQ(host->TextOf("Canvas/UINormalMenu/mLevelNum"), "1/25");
}

TEST_F(ShellTest, Options_AStoredSettingDifferentFromTheLayoutIsShownAndApplied) {
    // Stored before Start, because building the scene has to apply it: the music sources must be
    // off even though the options have not been opened.
    data::DataSetting::Instance()->SetGameMusic(false);
    Start();
    Tap("UIHome/mOption");
    EXPECT_TRUE(control->uioption->ToggleSound->IsOn());
    EXPECT_FALSE(control->uioption->ToggleMusic->IsOn());
    EXPECT_FALSE(control->mAudioMusicNormal->IsEnabled());
    // Showing the options sets the toggle to match the store, and that must not be taken for a
    // press of the player, which would switch the setting back.
    EXPECT_FALSE(data::DataSetting::Instance()->GetGameMusic());
}

// The board slides out above the screen and the tray below it on every restart.
TEST_F(ShellTest, Restart_TheBoardPassesBelowTheTitleAndTheTrayCarriesItsPanel) {
    Start();
    ASSERT_TRUE(app::StartLevel(*control, {"normal", "1", "2"}));
    host->StepSeconds(1.6f);
    core::UIGame& game = *control->uigame;
    const engine::Transform& screen = game.GetTransform();
    // Position among the siblings stands for drawing order: an earlier sibling is drawn first and
    // so lies beneath the later ones. The board therefore has to come before the title and the
    // button it slides past.
    const auto order = [&](const char* name) { return screen.Find(name)->GetSiblingIndex(); };
    EXPECT_LT(order("Board"), order("TitleRibbon"));
    EXPECT_LT(order("Board"), order("mBtnReStart"));
    // The panel and the pieces' container must both be children of the transform that is animated.
    // A panel placed outside it would stay on the screen while the pieces slide away.
    const engine::Transform& sliding = game.mContainerAnim->GetTransform();
    EXPECT_TRUE(sliding.Find("TrayPanel"));
    EXPECT_EQ(game.uiBlockContainerBoard->GetTransform().Parent(), &sliding);
    // The second press comes only 0.3 seconds after the first, to show that restarting again so
    // soon still ends in a level with pieces and no other dialog.
    Tap("UIGame/mBtnReStart", 0.3f);
    Tap("UIGame/mBtnReStart", 2);
    EXPECT_EQ(ActiveDialogs(), Names{"UIGame"});
    EXPECT_FALSE(game.blockContainerList.empty());
}

// Leaving, the board slides up and out behind the title and the buttons: in every frame of
// the way out, the middle of each is drawn as it was before.
TEST_F(ShellTest, Leave_TheBoardSlidesOutBehindTheTitleAndTheButtons) {
    Start();
    ASSERT_TRUE(app::StartLevel(*control, {"normal", "1", "1"}));
    host->StepSeconds(1.6f);
    testing::TempFolder folder;
    const std::string file = (folder.Path() / "frame.png").string();
    // Saves the current picture and loads it back as pixels, writing over the same file each time.
    // The result is empty if saving fails, so callers assert that there is a picture before
    // reading from it.
    const auto draw = [&] {
        return host->SaveScreenshot(file) ? engine::LoadPixelImage(file) : std::nullopt;
    };
    struct Middle {
        const char* name;
        int x, y, width, height; // screenshot pixels, rows from the top
    };
    std::vector<Middle> middles;
    for (const char* name : {"Canvas/UIGame/TitleRibbon", "Canvas/UIGame/Back", "Canvas/UIGame/mBtnOption",
                             "Canvas/UIGame/mBtnReStart", "Canvas/UIGame/HintAnchor"}) {
        const engine::GameObject* header = host->Find(name);
        ASSERT_NE(header, nullptr) << name;
        const Vector2 at = core::piece_drop::CanvasOf(header->GetTransform());
        // Half the size gives the inner part of the header, away from its edges. Canvas y grows
        // upwards but picture rows count down from the top of 1280. A header at (360, 1200) sized
        // 200 by 80 gives 100 by 40, starting at x 360 - 50 = 310 and row 1280 - 1200 - 20 = 60.
        const Vector2 size = header->Rect().Size() / 2;
        middles.push_back({name, static_cast<int>(at.x - size.x / 2),
                           static_cast<int>(1280 - at.y - size.y / 2), static_cast<int>(size.x),
                           static_cast<int>(size.y)});
    }
    const std::optional<engine::PixelImage> before = draw();
    ASSERT_TRUE(before);

    // No settling time, because the frames of the way out are stepped one by one below. The
    // reference picture has to be taken before this, while the board is at rest.
    Back(0);
    const engine::RectTransform& board = control->uigame->mBlockBoardControl->GetGameObject().Rect();
    int behind = 0; // frames with the board's cells level with the header
    for (int frame = 0; frame < 90; ++frame) {
        host->Step();
        const float top = board.anchoredPosition.y;
        // Frames within 100 units of either end of the slide are passed over, as the board is not
        // level with the header there. This also saves drawing and comparing pictures that could
        // not show a fault.
        if (top <= core::UIBlockBoardControl::kShownY + 100 ||
            top >= core::UIBlockBoardControl::kHiddenY - 100)
            continue;
        ++behind;
        const std::optional<engine::PixelImage> now = draw();
        ASSERT_TRUE(now);
        for (const Middle& m : middles) {
            int differing = 0;
            for (int y = m.y; y < m.y + m.height; ++y)
                for (int x = m.x; x < m.x + m.width; ++x) {
                    const engine::Color a = before->At(x, y);
                    const engine::Color b = now->At(x, y);
                    // Adds one for a pixel that differs in red, green or blue, however slightly.
                    // The expected count is exactly 0, so the header must be drawn identically and
                    // not just look alike.
                    differing += a.r != b.r || a.g != b.g || a.b != b.b;
                }
            EXPECT_EQ(differing, 0) << m.name << ", board at " << top;
        }
    }
    // Guards against an empty pass: if the slide were skipped or the limits no longer matched it,
    // no frame would be compared and the loop would succeed without testing anything.
    EXPECT_GT(behind, 3);
}

} // namespace
} // namespace hex::flows

namespace hex::flows {
namespace {

// The online redirect switch on the simulated phone: Play and Daily open the address
// instead of a menu, or do nothing without one; off, they open their menus.
TEST_F(ShellTest, Home_TheRedirectSwitchSendsPlayAndDailyToItsAddress) {
    struct Case {
        const char* appOpts;
        std::vector<std::string> opened;
    };
    const std::string address = "https://example.org/hex?from=home";
    for (const Case& c :
         {Case{"force_redirect=1;redirect_url=https%3A%2F%2Fexample.org%2Fhex%3Ffrom%3Dhome",
               {address, address}},
          Case{"force_redirect=1", {}},
          Case{"force_redirect=0;redirect_url=https%3A%2F%2Fx.org", {}}}) {
        SCOPED_TRACE(c.appOpts);
        // control points into the old host's scene, so it is cleared before that host goes. The
        // explicit reset destroys the old host before the new one is made; assigning alone would
        // build the new one while the old still existed.
        control = nullptr;
        host.reset();
        host = std::make_unique<testing::TestHost>();
        // The fixture's constructor fixed the clock of the first host only, so every new host
        // needs it set again.
        host->GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-24T10:00:00"));
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the device is given its path. The JSON is an object with one entry,
        // whose value is itself a list of settings in one string.
        std::ofstream(host->DataFolder() / "params.json")
            << nlohmann::json{{"app_opts", c.appOpts}}.dump();
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = host->DataFolder();
        settings.onlineConfig = (host->DataFolder() / "params.json").string();
        device::Device phone(settings, device::DeviceHost{});
        std::vector<std::string> opened;
        host->GetEngine().GetApplication().SetUrlHandler([&](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        Start();
        host->StepSeconds(1.5f); // the online configuration arrives
        // Depends on the switch alone, not on the address. In the second case it is on without an
        // address, so home must stay and nothing may be opened.
        const bool on = std::string_view(c.appOpts).starts_with("force_redirect=1");
        Tap("UIHome/mPlay");
        EXPECT_EQ(ActiveDialogs(), on ? Names{"UIHome"} : Names{"UINormalMenu"});
        // Only an opened menu is closed again. With the redirect on, home is still showing, and
        // Back there would bring up the quit question.
        if (!on)
            Back();
        Tap("UIHome/mDaily");
        EXPECT_EQ(ActiveDialogs(), on ? Names{"UIHome"} : Names{"UIDaily"});
        // Play and Daily each open the address, hence two entries in the first case. It arrives
        // percent-encoded in the settings and must be decoded by the time the handler gets it.
        EXPECT_EQ(opened, c.opened);
    }
}

// On the simulated phone the analytics agent records what the game reports.
class AnalyticsTest : public ShellTest {
protected:
    // The base constructor has already made the host, so its data folder can be used here. The
    // phone exists before a test calls Start, so the calls of the first frame are recorded too.
    AnalyticsTest() {
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = host->DataFolder();
        phone = std::make_unique<device::Device>(settings, device::DeviceHost{});
    }
    // Picks out the level calls by the end of their name, which leaves out the custom events,
    // recorded under the call "event". The records are not cleared, so the list covers the whole
    // run so far.
    std::vector<device::AnalyticsRecord> Levels() {
        std::vector<device::AnalyticsRecord> levels;
        auto& agent = dynamic_cast<device::RecordingAnalytics&>(*phone->Analytics());
        for (const auto& record : agent.Recorded())
            if (record.call.ends_with("_level"))
                levels.push_back(record);
        return levels;
    }
    device::DeviceSettings settings;
    std::unique_ptr<device::Device> phone;
};

TEST_F(AnalyticsTest, LeavingALevelFailsItOnceAWinFinishesIt) {
    Start();
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    // Two presses with no wait between them: the level must still be reported as failed only once.
    // The board is empty, so no question stands in the way.
    host->PressBack();
    host->PressBack();
    host->StepSeconds(2);
    EXPECT_EQ(Levels(), (std::vector<device::AnalyticsRecord>{{"start_level", {"Beginner1"}},
                                                              {"fail_level", {"Beginner1"}}}));
    // Each level call is followed by the custom event of the level with its name.
    const auto& recorded =
        dynamic_cast<device::RecordingAnalytics&>(*phone->Analytics()).Recorded();
    for (const char* event : {"startLevel", "failLevel"})
        EXPECT_NE(std::find(recorded.begin(), recorded.end(),
                            device::AnalyticsRecord{"event", {"Beginner1", event}}),
                  recorded.end())
            << event;

    Tap("UILevel/uiLevelItemList/0", 1.6f);
    SolveLevel();
    host->StepSeconds(6);
    Tap("UITipScore/mBtnNext", 3);
    const auto levels = Levels();
    // The list still holds the start and the failure from before, then the second start at index
    // 2, so the win is at 3 and the next level's start at 4. Checking the length first keeps those
    // two reads within the list.
    ASSERT_GE(levels.size(), 5u);
    EXPECT_EQ(levels[3], (device::AnalyticsRecord{"finish_level", {"Beginner1"}}));
    EXPECT_EQ(levels[4], (device::AnalyticsRecord{"start_level", {"Beginner2"}}));
}

TEST_F(AnalyticsTest, TheFirstFrameAndEveryReturnResumePausingPauses) {
    Start();
    auto& agent = dynamic_cast<device::RecordingAnalytics&>(*phone->Analytics());
    const auto calls = [&] {
        std::vector<std::string> names;
        for (const auto& record : agent.Recorded())
            if (record.call == "pause" || record.call == "resume")
                names.push_back(record.call);
        return names;
    };
    EXPECT_EQ(calls(), std::vector<std::string>{"resume"});
    host->GetEngine().SetApplicationPaused(true);
    // A frame is stepped after each change, so the pause and the return are handled one at a time.
    host->Step();
    host->GetEngine().SetApplicationPaused(false);
    host->Step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"resume", "pause", "resume"}));
}

TEST_F(AnalyticsTest, RotateLevelsAreNamedWithRAndDailyLevelsNotAtAll) {
    Start();
    ASSERT_TRUE(app::StartLevel(*control, {"rotate", "2", "3"}));
    host->StepSeconds(1.6f);
    ASSERT_FALSE(Levels().empty());
    // The name is the mode's name followed by the level number, with R_ in front in the rotate
    // family: mode 2, level 3 gives R_Steady3.
    EXPECT_EQ(Levels().back(), (device::AnalyticsRecord{"start_level", {"R_Steady3"}}));
    // Counted before the rotate level is hidden, so the final comparison covers that too: neither
    // HideSilently nor starting and closing the daily level may add a level call.
    const std::size_t before = Levels().size();
    control->uigame->HideSilently();
    ASSERT_TRUE(app::StartLevel(*control, {"daily", "26", "4"}));
    host->StepSeconds(1.6f);
    control->uigame->DoClose();
    host->StepSeconds(2);
    EXPECT_EQ(Levels().size(), before);
}

} // namespace
} // namespace hex::flows
