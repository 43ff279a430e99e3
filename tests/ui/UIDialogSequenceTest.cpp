/*
 * Checks the order and timing of a dialog's show and close hooks, using a dialog that writes each
 * hook into the fixture's log. Engine time moves when the host steps, by 0.01 s a frame, so the
 * number in an entry such as "Menu.AfterClose@2" is also a count of frames. Tests build hidden
 * dialogs under one canvas, show and close them, and compare the log or IsShow. Entries with the
 * same number ran without a frame between them.
 */
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "support/TestHost.h"
#include "ui/dialog/UIDialog.h"
#include "ui/dialog/UIPopup.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hex::ui {
namespace {

// A dialog that records its hooks, with the time they ran in hundredths of a second.
class TimedDialog : public engine::Cloneable<TimedDialog, UIPopup> {
public:
    // Points to the fixture's log, shared by its dialogs, so entries from several dialogs stand in
    // the order they happened.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // What BeforeShow saw of the previous showing.
    UIDialog* lastSeenBeforeShow = nullptr;
    // When false, DoClose does nothing, which stands for a pop-up that ignores the back key.
    bool closeOnBack = true;

    void BeforeShow() override {
        // Read inside the hook because Show replaces the link afterwards; a test that looked after
        // Show would see the new one.
        lastSeenBeforeShow = uiLastDialog.Get();
        Record("BeforeShow");
    }
    void AfterShow() override {
        Record("AfterShow");
        UIDialog::AfterShow();
    }
    void AfterClose() override {
        // Recorded before the base call, since the base hook may set off hooks of other dialogs
        // and this entry has to stand ahead of theirs.
        Record("AfterClose");
        UIDialog::AfterClose();
    }
    void Ending() override {
        Record("Ending");
        UIDialog::Ending();
    }
    void DoClose() override {
        if (closeOnBack)
            UIDialog::DoClose();
    }
    void Record(const std::string& what) {
        if (log)
            log->push_back(name + "." + what + "@" + std::to_string(Now()));
    }
    // Adding 0.5 rounds to the nearest hundredth, so a float sum just under 0.5 s still reads 50
    // and not 49.
    int Now() const { return static_cast<int>(GetEngine().GetTime().Elapsed() * 100 + 0.5f); }
};

class DialogSequenceTest : public ::testing::Test {
protected:
    DialogSequenceTest() {
        testing::TestHost::Options options;
        options.frameSeconds = 0.01f;
        host = std::make_unique<testing::TestHost>(options);
        canvas = &host->GetScene().CreateGameObject("Canvas");
    }

    // `delays` empty gives an empty animation list; no list at all with `animated` false.
    TimedDialog& MakeDialog(const char* name, std::vector<float> delays, bool animated = true) {
        engine::GameObject& object =
            host->GetScene().CreateGameObject(name, &canvas->GetTransform());
        // Hidden before the dialog is added, so it is not on show until a test calls Show.
        object.SetActive(false);
        auto& dialog = object.AddComponent<TimedDialog>();
        dialog.log = &log;
        dialog.name = name;
        // An empty list and no list are different cases for the dialog. With `animated` false,
        // `delays` must be empty, because the loop below writes into the list.
        if (animated)
            dialog.aniDialog.emplace();
        for (float delay : delays) {
            auto& animation = object.AddComponent<engine::TweenAnimation>();
            animation.kind = engine::TweenAnimation::Kind::Scale;
            animation.endValue = {1, 1, 1};
            // Each animation ends 0.3 s after its delay, so the one with the largest delay decides
            // when the show is over.
            animation.duration = 0.3f;
            animation.delay = delay;
            dialog.aniDialog->push_back(&animation);
        }
        return dialog;
    }

    // One flag for each animation, in the order of `delays`. An animation with no tween yet counts
    // as forwards. The dialog must have a list.
    std::vector<bool> Backwards(const TimedDialog& dialog) {
        std::vector<bool> states;
        for (const auto& animation : *dialog.aniDialog)
            states.push_back(animation->GetTween() && animation->GetTween()->IsBackwards());
        return states;
    }

    std::unique_ptr<testing::TestHost> host;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

// Delays 0, 0.1, 0.2 with durations 0.3: the close takes the last started first, at the
// first delay, so the third animation turns back at once, the second at 0.1, the first at 0.2.
TEST_F(DialogSequenceTest, Close_MirrorsTheShowCascade) {
    TimedDialog& dialog = MakeDialog("D", {0, 0.1f, 0.2f});
    dialog.Show(true, nullptr, nullptr);
    // The show ends at 0.2 + 0.3 = 0.5 s, so by 0.6 s it is over and its entries can be cleared.
    host->StepSeconds(0.6f);
    log.clear();
    dialog.Close(true, false, nullptr);
    // This one frame puts the checks just past each start: they fall at 0.61, 0.71 and 0.81 s,
    // while the animations turn at 0.60, 0.70 and 0.80 s.
    host->Step();
    EXPECT_EQ(Backwards(dialog), (std::vector<bool>{false, false, true}));
    host->StepSeconds(0.1f);
    EXPECT_EQ(Backwards(dialog), (std::vector<bool>{false, true, true}));
    host->StepSeconds(0.1f);
    EXPECT_EQ(Backwards(dialog), (std::vector<bool>{true, true, true}));
    host->StepSeconds(0.35f);
    ASSERT_FALSE(log.empty());
    const int closeStart = 60;
    const int at = std::stoi(log[0].substr(log[0].find('@') + 1));
    EXPECT_EQ(log[0].substr(0, 13), "D.AfterClose@");
    // The first animation turns back last, 0.2 s into the close, and takes 0.3 s, so the close
    // ends about 50 hundredths after it began. Two frames of slack allow for the steps between.
    EXPECT_NEAR(at - closeStart, 50, 2);
}

TEST_F(DialogSequenceTest, EmptyListWaitsAFrameAndNoListRunsAtOnce) {
    TimedDialog& empty = MakeDialog("Empty", {});
    TimedDialog& none = MakeDialog("None", {}, false);
    // Moves time to 1, so the entries below show the current frame and not the zero the clock
    // starts at.
    host->Step();
    log.clear();
    empty.Show(true, nullptr, nullptr);
    none.Show(true, nullptr, nullptr);
    // With no list, AfterShow runs inside the Show call. The empty list has logged nothing but
    // BeforeShow until a frame is stepped.
    EXPECT_EQ(log, (std::vector<std::string>{"Empty.BeforeShow@1", "None.BeforeShow@1",
                                             "None.AfterShow@1"}));
    host->Step();
    EXPECT_EQ(log.back(), "Empty.AfterShow@2");
    log.clear();
    none.Close(true, false, nullptr);
    // Still at 2: closing without a list also finishes inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"None.AfterClose@2", "None.Ending@2"}));
}

TEST_F(DialogSequenceTest, BeforeShowSeesThePreviousLink) {
    TimedDialog& home = MakeDialog("Home", {}, false);
    TimedDialog& menu = MakeDialog("Menu", {}, false);
    TimedDialog& other = MakeDialog("Other", {}, false);
    menu.Show(false, &home, nullptr);
    // The first showing has no earlier link to see, although Home was passed to this very call.
    EXPECT_EQ(menu.lastSeenBeforeShow, nullptr);
    menu.Show(false, &other, nullptr);
    // The second showing sees Home, the link from the first, and not Other, which is in place once
    // Show returns.
    EXPECT_EQ(menu.lastSeenBeforeShow, &home);
    EXPECT_EQ(menu.uiLastDialog.Get(), &other);
}

TEST_F(DialogSequenceTest, AfterCloseBringsBackThePreviousThenEndsThenCallsBack) {
    TimedDialog& home = MakeDialog("Home", {}, false);
    TimedDialog& menu = MakeDialog("Menu", {}, false);
    menu.Show(false, &home, nullptr);
    // Drops Menu's own show entries so that the log holds the close alone.
    log.clear();
    menu.Close(false, true, [this] { log.push_back("callback"); });
    // All of it runs inside Close, with no frame stepped. Home's hooks sit between Menu's
    // AfterClose and Ending, so Home is back before Menu ends, and the callback comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.AfterClose@0", "Home.BeforeShow@0",
                                             "Home.AfterShow@0", "Menu.Ending@0", "callback"}));
}

TEST_F(DialogSequenceTest, SilentHideBringsNothingBackAndCallsNothing) {
    TimedDialog& home = MakeDialog("Home", {}, false);
    TimedDialog& menu = MakeDialog("Menu", {0.1f});
    menu.Show(false, &home, nullptr);
    bool called = false;
    // Asks for Home to come back and for a callback, so both would show up if the close were
    // allowed to finish.
    menu.Close(true, true, [&] { called = true; });
    menu.HideSilently();
    // The close would take 0.1 + 0.3 = 0.4 s, so a full second leaves it ample time to finish if
    // it were still running.
    host->StepSeconds(1);
    EXPECT_FALSE(menu.IsShow());
    EXPECT_FALSE(home.IsShow());
    EXPECT_FALSE(called);
}

// A second call starts over instead of running beside the first: the close finishes once.
TEST_F(DialogSequenceTest, ANewSequenceStopsTheOldOne) {
    TimedDialog& dialog = MakeDialog("D", {0, 0.1f});
    dialog.Show(true, nullptr, nullptr);
    host->StepSeconds(0.5f);
    int closed = 0;
    dialog.Close(true, false, [&] { ++closed; });
    host->StepSeconds(0.2f);
    // Comes 0.2 s into a close that takes 0.4 s. Left alone, the two would end at about 0.9 and
    // 1.1 s, and the second after this is long enough to count both.
    dialog.Close(true, false, [&] { ++closed; });
    host->StepSeconds(1);
    EXPECT_EQ(closed, 1);

    // Shown again while closing: the close never ends it.
    dialog.Show(true, nullptr, nullptr);
    host->StepSeconds(0.5f);
    dialog.Close(true, false, [&] { ++closed; });
    host->StepSeconds(0.1f);
    // Interrupts the close after 0.1 s of its 0.4 s, so its callback must not run and the count
    // stays at 1.
    dialog.Show(true, nullptr, nullptr);
    host->StepSeconds(1);
    EXPECT_TRUE(dialog.IsShow());
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogSequenceTest, BackKey_OnePressClosesOnlyTheTopPopup) {
    TimedDialog& screen = MakeDialog("Screen", {}, false);
    TimedDialog& first = MakeDialog("First", {}, false);
    TimedDialog& second = MakeDialog("Second", {}, false);
    screen.Show(false, nullptr, nullptr);
    first.Show(false, nullptr, nullptr);
    second.Show(false, nullptr, nullptr);
    // The three were shown in the order screen, first, second, and each press takes away the
    // latest one still on show.
    host->PressBack();
    EXPECT_TRUE(screen.IsShow());
    EXPECT_TRUE(first.IsShow());
    EXPECT_FALSE(second.IsShow());
    host->PressBack();
    EXPECT_TRUE(screen.IsShow());
    EXPECT_FALSE(first.IsShow());
    host->PressBack();
    EXPECT_FALSE(screen.IsShow());
}

// A pop-up that ignores the key (a gift) keeps it from the screen below as well.
TEST_F(DialogSequenceTest, BackKey_APopupThatIgnoresItKeepsItFromTheScreen) {
    TimedDialog& screen = MakeDialog("Screen", {}, false);
    TimedDialog& gift = MakeDialog("Gift", {}, false);
    gift.closeOnBack = false;
    screen.Show(false, nullptr, nullptr);
    gift.Show(false, nullptr, nullptr);
    host->PressBack();
    // The screen would close on the key if it got there, so this is the check that the key stops
    // at the gift.
    EXPECT_TRUE(screen.IsShow());
    EXPECT_TRUE(gift.IsShow());
}

} // namespace
} // namespace hex::ui
