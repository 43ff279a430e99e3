/*
 * Checks that piece motion changes only what is drawn: the game state takes its final value in the
 * frame of the input, while the picture eases towards it. The tests read the transform for the
 * game's side and the shown position, shown scale or display pose for the picture, stepping the
 * host frame by frame to time the gap between them. Once a motion has ended, the display pose is
 * none and the two agree. Every test plays the same three-piece level.
 */
#include "core/PieceMotion.h"
#include "flows/GameScreenFixture.h"
#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace hex::flows {
namespace {

using core::PieceMotion;

class MotionTest : public GameScreenTest {
protected:
    // The piece must still have its PieceMotion, since the result is dereferenced unchecked; the
    // win test removes the component in one of its runs.
    static PieceMotion& Motion(core::UIBlockContainer& piece) {
        return *piece.GetGameObject().GetComponent<PieceMotion>();
    }
    // Where the piece is drawn (canvas units) and at what size.
    static Vector2 ShownAt(core::UIBlockContainer& piece) {
        return engine::Camera::WorldToCanvas(Motion(piece).ShownPosition());
    }
    static float ShownScale(core::UIBlockContainer& piece) { return Motion(piece).ShownScale(); }
    // Where a piece cell is drawn, from the piece's shown place and size.
    static Vector2 ShownCell(core::UIBlockContainer& piece, const core::UIBlock& cell) {
        // The cell's offset already contains the game's scale, so that is divided out before the
        // shown scale is applied. With the game at 1.8 and the picture at 1.35, grow is 0.75, and
        // a cell 80 units from the piece's point is drawn 60 from it. A shown rotation is not
        // included, so this does not suit a piece in mid-turn.
        const float grow = ShownScale(piece) / piece.GetTransform().LocalScale().x;
        return ShownAt(piece) +
               (CanvasOf(cell.GetTransform()) - CanvasOf(piece.GetTransform())) * grow;
    }
    // Pressed, moved over nothing and let go: a wrong drop.
    void DropNowhere(core::UIBlockContainer& piece) {
        host->Press(PressPoint(piece));
        host->Step();
        host->MoveTo({600, 980});
        host->Step(3);
        host->Release();
        // Just one frame after the release, so callers see the return flight at its start.
        host->Step();
    }
};

TEST_F(MotionTest, Lift_GrowsIntoTheHandOverAboutFiveFramesWhileTheGameHoldsItAtDragSize) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    core::UIBlockContainer& piece = *PieceWithId(3);
    host->Press(PressPoint(piece));
    std::vector<float> shown;
    for (int frame = 0; frame < 8; ++frame) {
        host->Step();
        EXPECT_EQ(piece.GetTransform().LocalScale().x, core::UIBlockContainer::kDragScale)
            << "the game's size from the first frame, frame " << frame;
        shown.push_back(ShownScale(piece));
    }
    // The game is at drag size already, so a smaller picture in the first frame proves that the
    // growth is eased.
    EXPECT_LT(shown.front(), 1.6f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // An exact float search: the lift has to end on precisely the drag size, not merely near it.
    // At 60 frames a second 0.08 s is 4.8 frames, so index 6, the seventh frame, leaves some
    // slack.
    const auto grown = std::find(shown.begin(), shown.end(), core::UIBlockContainer::kDragScale);
    ASSERT_NE(grown, shown.end());
    EXPECT_LE(grown - shown.begin(), 6) << "0.08 s at 60 frames a second";
}

TEST_F(MotionTest, WrongDrop_TheGameHasThePieceHomeAtOnceAndItFliesThereThenShakes) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    core::UIBlockContainer& piece = *PieceWithId(3);
    // Read before the press, because dragging moves the transform.
    const Vector2 home = CanvasOf(piece.GetTransform());
    DropNowhere(piece);

    // The frame of the release: the design's state as it always was.
    EXPECT_NEAR(CanvasOf(piece.GetTransform()).x, home.x, 1e-2f);
    EXPECT_NEAR(CanvasOf(piece.GetTransform()).y, home.y, 1e-2f);
    EXPECT_EQ(piece.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(piece.uiBlocksMatch.empty());
    EXPECT_FALSE(piece.canMove);

    // Shown: still far from home, then closing in, then a sideways shake, then at rest.
    EXPECT_EQ(Motion(piece).CurrentMove(), PieceMotion::Move::Return);
    float last = (ShownAt(piece) - home).Length();
    EXPECT_GT(last, 100);
    int frames = 0;
    // The frame limits here and in the shake loop keep a motion that never ends from hanging the
    // test. The counter runs on through both, so 60 covers flight and shake together.
    while (Motion(piece).CurrentMove() == PieceMotion::Move::Return && frames < 30) {
        host->Step();
        ++frames;
        const float distance = (ShownAt(piece) - home).Length();
        // The flight may never move away from home; the small margin is for rounding.
        EXPECT_LE(distance, last + 1e-3f);
        last = distance;
    }
    // 0.2 s is 12 frames, with one allowed either way.
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13) << "about 0.2 s";
    float widest = 0;
    while (Motion(piece).CurrentMove() == PieceMotion::Move::Shake && frames < 60) {
        host->Step();
        ++frames;
        EXPECT_NEAR(ShownAt(piece).y, home.y, 1e-2f) << "the shake is sideways";
        widest = std::max(widest, std::fabs(ShownAt(piece).x - home.x));
    }
    EXPECT_GT(widest, 3);
    EXPECT_TRUE(piece.GetTransform().GetDisplayPose().IsNone());
}

TEST_F(MotionTest, PressDuringTheReturnFlightCatchesThePieceWhereItIsShown) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    host->UseFinger(false); // a mouse: the pressed point stays under the pointer
    core::UIBlockContainer& piece = *PieceWithId(3);
    const Vector2 home = CanvasOf(piece.GetTransform());
    DropNowhere(piece);
    // With the frame inside DropNowhere this makes four of about twelve, so the piece is still in
    // flight.
    host->Step(3);
    ASSERT_EQ(Motion(piece).CurrentMove(), PieceMotion::Move::Return);
    const Vector2 caught = ShownCell(piece, *piece.uiBlocksList.front());
    ASSERT_GT((caught - home).Length(), 60) << "still well on its way";

    // Pressed where the cell is drawn, while the game already has the piece at home; the catch
    // must follow the picture.
    host->Press(caught);
    host->Step();
    EXPECT_TRUE(piece.canMove);
    EXPECT_EQ(Motion(piece).CurrentMove(), PieceMotion::Move::Lift);
    host->Step(8);
    // Held where it was caught: the pressed cell under the pointer, both as the game has it
    // and as it is shown.
    EXPECT_LT((CanvasOf(piece.uiBlocksList.front()->GetTransform()) - caught).Length(), 45);
    EXPECT_LT((ShownCell(piece, *piece.uiBlocksList.front()) - caught).Length(), 45);
    // The game's own position has to jump to the catch point too, and not stay in the tray.
    EXPECT_GT((CanvasOf(piece.GetTransform()) - home).Length(), 60);
}

struct Pointer {
    const char* name;
    bool finger;
};

class PointerOffset : public MotionTest, public ::testing::WithParamInterface<Pointer> {};

// A finger holds the piece 150 units above it; a mouse holds the point it pressed.
TEST_P(PointerOffset, Drag_PieceStandsWhereTheInputKindWantsIt) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    host->UseFinger(GetParam().finger);
    core::UIBlockContainer& piece = *PieceWithId(3);
    const Vector2 from = PressPoint(piece);
    const core::UIBlock* pressed = nullptr;
    // Finds the cell whose centre was pressed, as the mouse case follows that very cell; the
    // assertion below stops the test if the press point is on no centre.
    for (const auto& cell : piece.uiBlocksList)
        if ((CanvasOf(cell->GetTransform()) - from).Length() < 1)
            pressed = cell.Get();
    ASSERT_NE(pressed, nullptr);
    host->Press(from);
    host->Step();
    const Vector2 to = from + Vector2{120, 260};
    host->MoveTo(to);
    // Eight frames outlast the lift of about five, so the shown and the real place can be compared
    // at the end.
    host->Step(8);
    if (GetParam().finger) {
        EXPECT_NEAR(CanvasOf(piece.GetTransform()).x, to.x, 0.5f);
        EXPECT_NEAR(CanvasOf(piece.GetTransform()).y, to.y + 150, 0.5f);
    } else {
        // The piece grows when lifted, which would push the pressed cell away from the pointer
        // unless the piece were shifted to make up for it.
        EXPECT_LT((CanvasOf(pressed->GetTransform()) - to).Length(), 0.5f);
    }
    EXPECT_LT((ShownCell(piece, *pressed) - CanvasOf(pressed->GetTransform())).Length(), 0.5f)
        << "the lift has ended: shown where the game has it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointerOffset,
                         ::testing::Values(Pointer{"Finger", true}, Pointer{"Mouse", false}),
                         [](const ::testing::TestParamInfo<Pointer>& param) {
                             return param.param.name;
                         });

TEST_F(MotionTest, Snap_TheBoardIsFilledAtOnceAndTheColoursEaseOntoItsCells) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    core::UIBlockContainer& piece = *PieceWithId(3);
    std::vector<Vector2> place = SolutionOf(3);
    // Let go a little off the cells' centres: it still fits, and eases the rest.
    host->Press(PressPoint(piece));
    host->Step();
    // About 17 units off in all: close enough to count as a fit, far enough for the easing to be
    // seen a frame after the release.
    host->MoveTo(DropPointOver(piece, place) + Vector2{14, -10});
    host->Step(4);
    host->Release();
    host->Step();
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    // Index 2 belongs to piece 3.
    const auto& cells = game->blockCombinationInBoardList[2];
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->mState, Define::BlockState::isFilled);
        EXPECT_GT(cell->GetTransform().GetDisplayPose().offset.Length(), 1) << "shown off its cell";
    }
    host->Step(4); // 0.06 s
    for (const auto& cell : cells)
        EXPECT_TRUE(cell->GetTransform().GetDisplayPose().IsNone());
}

TEST_F(MotionTest, Win_IsDetectedInTheSameFrameWithTheMotionAsWithout) {
    // Plays the level from a new host with the same seed and returns the frames from the last
    // release to the win. A result of 30 means that no win came.
    const auto framesToWin = [this](bool motion) {
        // Without this the new host would be built while the old one still lived, since an
        // assignment drops the old value last. Opening the screen then renews the control and game
        // pointers.
        host.reset(); // one engine at a time
        host = std::make_unique<testing::TestHost>();
        host->GetEngine().GetRandom().SetSeed(7);
        // DropPointOver counts on the piece standing 150 units above the pointer, which holds for
        // a finger and not for a mouse.
        host->UseFinger(true);
        Open(Define::GameMode::normal, 1, 1, kThreePieces);
        if (!motion) {
            for (core::UIBlockContainer* piece : Pieces())
                GetEngine().GetScene().Destroy(Motion(*piece));
            host->Step();
        }
        DropOn(*PieceWithId(1), SolutionOf(1));
        DropOn(*PieceWithId(2), SolutionOf(2));
        core::UIBlockContainer& last = *PieceWithId(3);
        host->Press(PressPoint(last));
        host->Step();
        host->MoveTo(DropPointOver(last, SolutionOf(3)));
        host->Step(4);
        host->Release();
        int frames = 0;
        while (!game->mWin && frames < 30) {
            host->Step();
            ++frames;
        }
        return frames;
    };
    const int without = framesToWin(false);
    const int with = framesToWin(true);
    // Rules out two runs that both hit the limit, which would otherwise pass as equal.
    EXPECT_LT(without, 30);
    EXPECT_EQ(with, without);
}

class TurnMotionTest : public MotionTest {};

TEST_F(TurnMotionTest, Turn_TheGameTurnsAtOnceTheTurnEasesAndATapDuringItQueuesTheNext) {
    Open(Define::GameMode::rotate, 1, 1, kThreePieces);
    core::UIBlockContainer& piece = *PieceWithId(3);
    const float start = piece.GetTransform().LocalRotation();
    const Vector2 at = PressPoint(piece);
    host->Tap(at);
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalRotation(), start + 60);
    // The pose is relative to the game's rotation: -60 shows the old turn and 0 the new one, so
    // the value climbs from -60 to 0 as the turn eases.
    const float shown = piece.GetTransform().GetDisplayPose().rotation;
    EXPECT_LT(shown, -20) << "shown short of the new turn";
    EXPECT_GE(shown, -60);
    // The cell pictures turn back as the piece turns, so they stay upright on screen.
    for (const auto& cell : piece.uiBlocksList)
        EXPECT_FLOAT_EQ(cell->GetTransform().GetDisplayPose().rotation, -shown);

    // The press point is asked for again, because the cells moved with the first turn.
    host->Tap(PressPoint(piece));
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalRotation(), start + 120);
    // What is left of the first turn is added to the second: with -45 remaining, another 60
    // degrees gives -105.
    EXPECT_LT(piece.GetTransform().GetDisplayPose().rotation, -60)
        << "the second turn follows the rest of the first";
    // Long enough for both turns to run out, after which the piece and its background copy must be
    // back at rest.
    host->StepSeconds(0.3f);
    EXPECT_TRUE(piece.GetTransform().GetDisplayPose().IsNone());
    EXPECT_TRUE(piece.mCloneBg->GetTransform().GetDisplayPose().IsNone());
}

} // namespace
} // namespace hex::flows
