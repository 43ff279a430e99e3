// Play without a pointer: the focus ring on the screens and pop-ups, and a level played by
// the keys alone.
#include "GameScreenFixture.h"
#include "ShellFixture.h"
#include "platform/engine/ui/FocusNavigator.h"
#include "ui/UIHome.h"
#include "ui/UIMenu.h"
#include "ui/UIOption.h"
#include "ui/UIScrollControl.h"

#include <cmath>

namespace hex::flows {

namespace {

using engine::Key;

// An empty name stands for no focus, so a comparison fails cleanly where a null object would
// crash.
std::string FocusedName(engine::Engine& e) {
    engine::GameObject* focused = e.GetFocus().Focused();
    return focused ? focused->GetName() : "";
}

// Climbs from the focused object to the dialog that holds it. Null means no focus or a focus
// outside a dialog, so check it before calling a method on the result.
ui::UIDialog* FocusedDialog(engine::Engine& e) {
    engine::GameObject* focused = e.GetFocus().Focused();
    return focused ? focused->GetComponentInParent<ui::UIDialog>() : nullptr;
}

} // namespace

class KeyboardShellTest : public ShellTest {
protected:
    engine::Engine& E() { return host->GetEngine(); }
    // Tabs until the focus rests on the object of that name; false when it never does.
    bool TabTo(const std::string& name) {
        // The limit of 20 presses ends the search when the name is not on the screen. If the
        // object already has the focus, no key is pressed.
        for (int i = 0; i < 20 && FocusedName(E()) != name; ++i)
            host->PressKey(Key::Tab);
        return FocusedName(E()) == name;
    }
};

TEST_F(KeyboardShellTest, Home_TabMovesInReadingOrderAndArrowsByPlace) {
    Start();
    // A new screen starts without a focus; the first Tab both takes one and shows the ring.
    EXPECT_EQ(E().GetFocus().Focused(), nullptr);
    host->PressKey(Key::Tab);
    ASSERT_NE(E().GetFocus().Focused(), nullptr);
    EXPECT_TRUE(E().GetFocus().RingShown());
    EXPECT_EQ(FocusedDialog(E())->ClassName(), "UIHome");

    ASSERT_TRUE(TabTo("mPlay"));
    host->PressKey(Key::Tab);
    EXPECT_EQ(FocusedName(E()), "mDaily");
    host->PressKey(Key::Tab, {Key::Shift});
    EXPECT_EQ(FocusedName(E()), "mPlay");
    ASSERT_TRUE(TabTo("mOption"));
    host->PressKey(Key::Right);
    EXPECT_EQ(FocusedName(E()), "mDailyHint") << "no video button on the desktop";
    host->PressKey(Key::Left);
    EXPECT_EQ(FocusedName(E()), "mOption");
    host->PressKey(Key::Up);
    // Only leaving the button is checked, not which target lies above it.
    EXPECT_NE(FocusedName(E()), "mOption");
}

TEST_F(KeyboardShellTest, Enter_PressesTheFocusedButton) {
    Start();
    ASSERT_TRUE(TabTo("mPlay"));
    host->PressKey(Key::Enter);
    host->StepSeconds(1);
    EXPECT_FALSE(control->uihome->IsShow());
    ASSERT_TRUE(control->uimenu->IsShow());
    // The new screen's first target takes the focus.
    host->Step();
    EXPECT_EQ(FocusedDialog(E()), control->uimenu.Get());
}

TEST_F(KeyboardShellTest, PopUp_TakesTheFocusAndGivesItBack) {
    Start();
    ASSERT_TRUE(TabTo("mOption"));
    // Space presses the focused button just as Enter does in the test before.
    host->PressKey(Key::Space);
    host->StepSeconds(1);
    ASSERT_TRUE(control->uioption->IsShow());
    ASSERT_NE(FocusedDialog(E()), nullptr);
    EXPECT_EQ(FocusedDialog(E())->ClassName(), "UIOption");
    // Tab stays inside the pop-up.
    for (int i = 0; i < 6; ++i) {
        host->PressKey(Key::Tab);
        EXPECT_EQ(FocusedDialog(E())->ClassName(), "UIOption");
    }
    Back();
    EXPECT_FALSE(control->uioption->IsShow());
    host->Step();
    // The pop-up was opened from this button, so closing it must return the focus here and not to
    // the first target of the screen.
    EXPECT_EQ(FocusedName(E()), "mOption");
}

TEST_F(KeyboardShellTest, MouseHidesTheRingUntilAKey) {
    Start();
    host->PressKey(Key::Tab);
    ASSERT_TRUE(E().GetFocus().RingShown());
    engine::GameObject* ring = host->Find("FocusRing");
    ASSERT_NE(ring, nullptr);
    // Moving the mouse hides the ring but keeps the focused object, which is why the name can be
    // compared after the next key.
    host->MoveTo({100, 100});
    host->Step();
    EXPECT_FALSE(E().GetFocus().RingShown());
    EXPECT_FALSE(ring->ActiveSelf());
    // The first key shows where the focus is, without pressing anything.
    const std::string before = FocusedName(E());
    host->PressKey(Key::Enter);
    EXPECT_TRUE(E().GetFocus().RingShown());
    EXPECT_EQ(FocusedName(E()), before);
    // Enter would have pressed the focused button had the ring been visible; home still being the
    // one open dialog shows that it did not.
    EXPECT_EQ(ActiveDialogs(), (Names{"UIHome"}));
}

TEST_F(KeyboardShellTest, ArrowsWithoutFocusStillTurnPages) {
    Start();
    // Opened with the pointer, so no key has given anything the focus and the arrow goes to the
    // pages.
    Tap("UIHome/mPlay");
    auto* pages = control->uimenu->GetGameObject().GetComponentInChildren<ui::UIScrollControl>();
    ASSERT_NE(pages, nullptr);
    const int page = pages->currentPageIndex;
    host->PressKey(Key::Right);
    host->StepSeconds(1);
    EXPECT_EQ(pages->currentPageIndex, page + 1);
}

class KeyboardGameTest : public GameScreenTest {
protected:
    // The keys that take the first piece left in the tray from where a lift puts its first
    // cell (column 5, row 3) to its solution, and drop it.
    void PlaceFirstByKeys() {
        // Digit1 focuses the first piece still in the tray. A placed piece has left it, so
        // repeated calls work through the pieces one by one.
        host->PressKey(Key::Digit1);
        core::UIBlockContainer* piece = FocusedPiece();
        ASSERT_NE(piece, nullptr);
        // The first cell of the solution is the one to aim for, because keyCell follows the first
        // cell of the held piece.
        const core::UIBlock* target =
            game->blockCombinationInBoardList[static_cast<std::size_t>(piece->id - 1)]
                .front()
                .Get();
        host->PressKey(Key::Enter); // lifts it
        ASSERT_TRUE(piece->heldByKeys);
        // A copy of the cell where the lift puts the piece, counted along with the keys. For a
        // target at column 3, row 1 the loops press Left twice and Up twice. If the game lifted to
        // another cell, the counts would be off by the same distance.
        grid::Cell at{5, 3};
        for (; at.column > target->columnIndex; --at.column)
            host->PressKey(Key::Left);
        for (; at.column < target->columnIndex; ++at.column)
            host->PressKey(Key::Right);
        for (; at.row > target->rowIndex; --at.row)
            host->PressKey(Key::Up);
        for (; at.row < target->rowIndex; ++at.row)
            host->PressKey(Key::Down);
        // Gives the held piece two frames over its final cell before the drop, and the drop three
        // frames to finish before a test reads the board.
        host->Step(2);
        host->PressKey(Key::Enter);
        host->Step(3);
    }
    // Looks on the focused object itself, so a focused button gives null just as no focus does.
    core::UIBlockContainer* FocusedPiece() {
        engine::GameObject* focused = GetEngine().GetFocus().Focused();
        return focused ? focused->GetComponent<core::UIBlockContainer>() : nullptr;
    }
};

TEST_F(KeyboardGameTest, Level_WonByKeysAlone) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    for (int i = 0; i < 3; ++i)
        PlaceFirstByKeys();
    host->Step();
    EXPECT_TRUE(game->mWin);
}

TEST_F(KeyboardGameTest, MovesShowTheFitAndAWrongDropFliesBack) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    host->PressKey(Key::Digit1);
    core::UIBlockContainer* piece = FocusedPiece();
    ASSERT_NE(piece, nullptr);
    // Taken before the lift, since the wrong drop has to bring the piece back to exactly this
    // position.
    const engine::Vector3 tray = piece->GetTransform().Position();
    host->PressKey(Key::Q); // lifts it, over column 5, row 3
    ASSERT_TRUE(piece->heldByKeys);
    EXPECT_EQ(piece->keyCell, (grid::Cell{5, 3}));
    // Odd columns stand half a cell higher than even ones.
    host->PressKey(Key::Q);
    EXPECT_EQ(piece->keyCell, (grid::Cell{4, 2}));
    // The four diagonals run through both kinds of column. From odd column 5, Q goes from row 3 to
    // row 2; from even column 4, E stays in row 2; from 5, A stays in row 2; from 4, D goes on to
    // row 3. The piece ends where it began.
    host->PressKey(Key::E);
    EXPECT_EQ(piece->keyCell, (grid::Cell{5, 2}));
    host->PressKey(Key::A);
    EXPECT_EQ(piece->keyCell, (grid::Cell{4, 2}));
    host->PressKey(Key::D);
    EXPECT_EQ(piece->keyCell, (grid::Cell{5, 3}));
    // Unlike the diagonals, the arrow changes the column and keeps the row.
    host->PressKey(Key::Right);
    EXPECT_EQ(piece->keyCell, (grid::Cell{6, 3}));
    host->Step(3);
    EXPECT_FALSE(piece->isMatch); // no cells of the level there
    // Clears the sound of the lift, so that the drop must account for the whole list below.
    TakeSounds();
    host->PressKey(Key::Enter);
    host->Step(3);
    EXPECT_FALSE(piece->heldByKeys);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"g_blockwrong"}));
    EXPECT_EQ(piece->GetTransform().Position(), tray);
}

TEST_F(KeyboardGameTest, BackspaceLiftsTheLastPlacedPieceAndHAsksForAHint) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    PlaceFirstByKeys();
    core::UIBlockContainer* placed = nullptr;
    // One piece has been placed and placed pieces are hidden, so the inactive one is the piece
    // that Backspace should lift.
    for (core::UIBlockContainer* piece : Pieces())
        if (!piece->GetGameObject().ActiveSelf())
            placed = piece;
    ASSERT_NE(placed, nullptr);
    host->PressKey(Key::Backspace);
    EXPECT_TRUE(placed->GetGameObject().ActiveSelf());
    EXPECT_TRUE(placed->heldByKeys);
    host->Step(3);
    EXPECT_TRUE(placed->isMatch); // over its own cells still
    host->PressKey(Key::Enter);
    host->Step(3);
    EXPECT_FALSE(placed->GetGameObject().ActiveSelf());

    // Compared with the count just before the key, because this test does not set the stock of
    // hints itself.
    const int hints = game->mTipNum;
    host->PressKey(Key::H);
    EXPECT_EQ(game->mTipNum, hints - 1);
}

TEST_F(KeyboardGameTest, TabAwayPutsAHeldPieceBack) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    host->PressKey(Key::Digit1);
    core::UIBlockContainer* piece = FocusedPiece();
    ASSERT_NE(piece, nullptr);
    host->PressKey(Key::Enter);
    ASSERT_TRUE(piece->heldByKeys);
    host->PressKey(Key::Tab);
    EXPECT_FALSE(piece->heldByKeys);
    // A lifted piece is shown at another size; scale 1 is its size in the tray.
    EXPECT_EQ(piece->GetTransform().LocalScale().x, 1);
}

TEST_F(KeyboardGameTest, RotateFamily_RTurnsTheHeldPiece) {
    Open(Define::GameMode::rotate, 1, 1, kThreePieces);
    host->PressKey(Key::Digit1);
    core::UIBlockContainer* piece = FocusedPiece();
    ASSERT_NE(piece, nullptr);
    host->PressKey(Key::Enter);
    const float before = core::piece_drop::Turn(*piece);
    host->PressKey(Key::R);
    // Adding 360 before the remainder keeps a turn past the full circle positive: from 300 to 0
    // gives -300 + 360 = 60.
    EXPECT_NEAR(std::fmod(core::piece_drop::Turn(*piece) - before + 360, 360), 60, 0.01);
    EXPECT_EQ(piece->keyCell, (grid::Cell{5, 3}));
    // While a piece is held in this mode, Space turns it too. The first angle is still the base,
    // so two turns make 120.
    host->PressKey(Key::Space);
    EXPECT_NEAR(std::fmod(core::piece_drop::Turn(*piece) - before + 360, 360), 120, 0.01);
}

} // namespace hex::flows
