#include "flows/GameScreenFixture.h"
#include "platform/engine/scene/GameObject.h"
#include "support/CaseName.h"

#include <cmath>
#include <utility>

namespace hex::flows {
namespace {

// Piece 1 stands upright in column 5 (rows 2 to 4); piece 2 runs down to the right from
// column 1 row 1 over column 2 row 1 to column 3 row 2: the shape of piece 1 turned by 60.
const std::string kTurns = Line({"2;-1;-1;-1;-1;-1", "2;-1;-1;-1;-1;-1", "-1;2;-1;-1;-1;-1",
                                 "-1;-1;-1;-1;-1;-1", "-1;1;1;1;-1;-1", "-1;-1;-1;-1;-1;-1",
                                 "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1"});

class RotateTest : public GameScreenTest {
protected:
    void SetUp() override {
        Open(Define::GameMode::rotate, 1, 1, kTurns);
        // Back to the turn the level drew, whatever the tray's random turns were.
        for (core::UIBlockContainer* piece : Pieces())
            for (int taps = 0; Turn(*piece) != 0; ++taps) {
                ASSERT_LT(taps, 6);
                host->Tap(PressPoint(*piece));
            }
        TakeSounds();
    }
    static float Turn(core::UIBlockContainer& piece) {
        return std::fmod(piece.GetTransform().LocalRotation(), 360.0f);
    }
    static float Turn(engine::GameObject& object) {
        return std::fmod(object.GetTransform().LocalRotation(), 360.0f);
    }
};

TEST_F(RotateTest, Flow_TapTurnsPieceAndPlaceholderBy60) {
    core::UIBlockContainer& piece = *PieceWithId(1);
    const engine::Vector3 home = piece.GetTransform().Position();
    host->Tap(PressPoint(piece));
    EXPECT_FLOAT_EQ(Turn(piece), 60);
    EXPECT_FLOAT_EQ(Turn(*piece.mCloneBg), 60);
    // The cell pictures stay upright.
    for (const auto& cell : piece.uiBlocksList)
        EXPECT_NEAR(std::fmod(cell->GetTransform().WorldRotation(), 360.0f), 0, 1e-3f);
    EXPECT_EQ(piece.GetTransform().Position(), home);
    EXPECT_EQ(piece.GetTransform().LocalScale().x, 1);
}

struct Movement {
    const char* name;
    Vector2 by;
    bool drags;
};

void PrintTo(const Movement& c, std::ostream* os) { *os << c.name; }

class RotateMovement : public RotateTest, public ::testing::WithParamInterface<Movement> {};

// A press that moves less than 85 pixels in x and in y is a tap; 85 starts a drag.
TEST_P(RotateMovement, Flow_ShortMoveTurnsLongMoveDrags) {
    const Movement& movement = GetParam();
    core::UIBlockContainer& piece = *PieceWithId(1);
    const Vector2 from = PressPoint(piece);
    host->Press(from);
    host->Step();
    host->MoveTo(from + movement.by);
    host->Step(2);
    EXPECT_EQ(piece.GetTransform().LocalScale().x, movement.drags ? 1.8f : 1.0f);
    host->Release();
    host->Step(3);
    EXPECT_FLOAT_EQ(Turn(piece), movement.drags ? 0 : 60);
    EXPECT_EQ(piece.GetTransform().LocalScale().x, 1);
    if (movement.drags) {
        EXPECT_EQ(TakeSounds().back(), "g_blockwrong");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, RotateMovement,
    ::testing::Values(Movement{"Right84", {84, 0}, false}, Movement{"Up84", {0, 84}, false},
                      Movement{"Diagonal84", {84, -84}, false}, Movement{"Right85", {85, 0}, true},
                      Movement{"Down85", {0, -85}, true}),
    [](const ::testing::TestParamInfo<Movement>& param) { return param.param.name; });

TEST_F(RotateTest, Flow_TurnedPieceFitsOnlyItsTurnedShape) {
    core::UIBlockContainer& piece = *PieceWithId(1);
    host->Tap(PressPoint(piece));
    ASSERT_FLOAT_EQ(Turn(piece), 60);

    // Its own upright place no longer fits.
    DropOn(piece, SolutionOf(1));
    EXPECT_EQ(TakeSounds().back(), "g_blockwrong");
    EXPECT_TRUE(piece.GetGameObject().ActiveSelf());
    for (int row : {2, 3, 4})
        EXPECT_EQ(BoardCell(5, row)->mState, Define::BlockState::unFilled);

    // The line running down to the right does.
    DropOn(piece, CellsAt({{1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(TakeSounds().back(), "g_blockdown");
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    for (auto [column, row] : {std::pair{1, 1}, {2, 1}, {3, 2}})
        EXPECT_EQ(BoardCell(column, row)->mState, Define::BlockState::isFilled);
    EXPECT_FLOAT_EQ(Turn(piece), 60) << "a placed piece keeps its turn";
}


// The tray's own random turns, with the fixture's fixed seed.
class TrayTurns : public GameScreenTest {
protected:
    static float Turn(const engine::GameObject& object) {
        const float turn = std::fmod(object.GetTransform().LocalRotation(), 360.0f);
        return turn < 0 ? turn + 360 : turn;
    }
    int TurnedPieces() {
        int turned = 0;
        for (core::UIBlockContainer* piece : Pieces()) {
            EXPECT_FLOAT_EQ(Turn(*piece->mCloneBg), Turn(piece->GetGameObject()))
                << "placeholder of piece " << piece->id;
            turned += Turn(piece->GetGameObject()) != 0;
        }
        return turned;
    }
};

TEST_F(TrayTurns, Turns_TwoPiecesInOneRowTurnExactlyOneBy180) {
    Open(Define::GameMode::rotate, 1, 1, kTurns);
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(TurnedPieces(), 1);
    for (core::UIBlockContainer* piece : Pieces()) {
        const float turn = Turn(piece->GetGameObject());
        EXPECT_TRUE(turn == 0 || turn == 180) << "piece " << piece->id << " at " << turn;
    }
}

// Shipped levels of several tray sizes: half the pieces (rounded down) start turned,
// whichever of them may turn freely, and the placeholders carry the same turn.
class ShippedTrayTurns : public TrayTurns,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShippedTrayTurns, Turns_HalfThePiecesStartTurned) {
    const auto [chapter, level] = GetParam();
    Open(Define::GameMode::rotate, chapter, level);
    const int pieces = static_cast<int>(Pieces().size());
    ASSERT_GE(pieces, 2);
    EXPECT_EQ(TurnedPieces(), pieces / 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedTrayTurns,
                         ::testing::Values(std::pair{1, 7}, std::pair{12, 3}, std::pair{25, 40}),
                         hex::testing::CaseName());

} // namespace
} // namespace hex::flows
