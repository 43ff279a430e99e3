#include "data/DataGameUser.h"
#include "flows/GameScreenFixture.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::flows {
namespace {

class CellTest : public GameScreenTest {
protected:
    void SetUp() override { Open(Define::GameMode::normal, 1, 1, kThreePieces); }
    static engine::Image& ImageOf(core::UIBlock& cell) {
        return *cell.GetGameObject().GetComponent<engine::Image>();
    }
};

// Past the colour table (ids 0 to 12) a cell keeps the picture it had. Level lines with
// such an id are refused when they are read, so the id is set on the cell itself.
TEST_F(CellTest, Cell_IdPastTheColoursKeepsItsPictureButTakesAlphaAndFill) {
    core::UIBlock& cell = *BoardCell(3, 1);
    const engine::Sprite* before = ImageOf(cell).sprite;
    // Without a picture to begin with, the comparison below would pass on two nulls.
    ASSERT_NE(before, nullptr);
    cell.id = 13;
    cell.ShowColorImg(true, 0.4f);
    EXPECT_EQ(ImageOf(cell).sprite, before);
    EXPECT_FLOAT_EQ(ImageOf(cell).color.a, 0.4f);
    EXPECT_EQ(cell.mState, Define::BlockState::isFilled);
}

TEST_F(CellTest, Cell_ASecondBorderCopyMakesNoNewObject) {
    core::UIBlock& cell = *BoardCell(3, 1);
    engine::Transform& parent = *cell.GetTransform().Parent();
    cell.CloneBorderBg();
    engine::GameObject* copy = cell.mCloneBg.Get();
    // The count would show a stray second copy even if mCloneBg still pointed at the first.
    const int children = parent.ChildCount();
    cell.CloneBorderBg();
    EXPECT_EQ(cell.mCloneBg.Get(), copy);
    EXPECT_EQ(parent.ChildCount(), children);
}

// A piece held over a hinted cell shades it each frame; the hint's blink wins at the end.
TEST_F(CellTest, Cell_HintedCellKeepsBlinkingWhileAPiecePasses) {
    data::DataGameUser* user = data::DataGameUser::Instance();
    // The argument is the difference to 2, so from a count of 5 it would be -3.
    user->AddUserTipGifts(2 - user->GetDataGameUser().tipGifts);
    game->UpdateHintsNum();
    host->Tap(CanvasOf(game->mBtnHitTip->GetTransform()));
    core::UIBlock& hinted = *BoardCell(3, 1);
    ASSERT_TRUE(hinted.mTip);

    core::UIBlockContainer& piece = *PieceWithId(3);
    host->Press(PressPoint(piece));
    host->Step();
    const Vector2 over = DropPointOver(piece, CellsAt({{3, 1}, {3, 2}}));
    host->MoveTo(over);
    host->Step(5);
    const float first = ImageOf(hinted).color.a;
    for (int frame = 0; frame < 10; ++frame) {
        host->Step();
        EXPECT_FLOAT_EQ(ImageOf(hinted).color.a, control->mAlpha);
        EXPECT_EQ(ImageOf(hinted).sprite,
                  GetEngine().GetSprites().Get("UI", core::UIBlock::ColorSpriteName(1)));
    }
    // The loop only shows that the cell follows mAlpha. This shows that mAlpha itself moved, so a
    // blink that stands still fails.
    EXPECT_NE(ImageOf(hinted).color.a, first);
    host->Release();
    host->Step(3);
}

} // namespace
} // namespace hex::flows
