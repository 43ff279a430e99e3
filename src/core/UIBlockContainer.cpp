/*
 * Builds a puzzle piece from board cells and runs its life under the pointer, from press to drop.
 * A press notes how the piece is held and sets canMove or canRotate; the end-of-frame step then
 * reads the pointer, moves the piece and refreshes the fit, or on release drops or turns it. The
 * drop relies on the isMatch and uiBlocksMatch left by the latest CheckMatch, which in turn reads
 * the matchBlock of each piece cell. PieceMotion only animates what is shown, so it must be told
 * of a lift or return before the transform changes.
 */
#include "core/UIBlockContainer.h"

#include "core/PieceMotion.h"
#include "core/PointerInput.h"
#include "core/UIBlock.h"
#include "core/UIGame.h"
#include "core/grid/PieceSize.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "ui/UIControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hex::core {

namespace {

// False too when there is no UIControl, so a piece then drags at once as in the normal family.
bool RotateFamily() {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    return control && control->gameMode == Define::GameMode::rotate;
}

} // namespace

// After a clone, the handles must point at the copy's own cells and images, not at those of the
// source.
void UIBlockContainer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mImg);
    map.Remap(mCloneBg);
    for (auto* list : {&uiBlocksBoardList, &uiBlocksList, &uiBlocksMatch})
        for (auto& cell : *list)
            map.Remap(cell);
}

void UIBlockContainer::Awake() {
    uiBlocksBoardList.clear();
    uiBlocksList.clear();
    uiBlocksMatch.clear();
}

UIBlockContainer* UIBlockContainer::Creat(engine::Transform& parent,
                                          const std::vector<UIBlock*>& blockList) {
    engine::Engine& engine = parent.GetGameObject().GetScene().GetEngine();
    engine::GameObject* object = engine.GetTemplates().Instantiate(kTemplate, &parent);
    if (!object || blockList.empty())
        return nullptr;
    engine::Transform& t = object->GetTransform();
    t.SetLocalScale(engine::Vector3::One());
    t.SetLocalPosition({0, 0, 0});
    auto* piece = object->GetComponent<UIBlockContainer>();

    std::vector<grid::Cell> cells;
    for (const UIBlock* b : blockList)
        cells.push_back({b->columnIndex, b->rowIndex});
    // The extent is measured in board columns and rows; the size it gives is shared by the rect,
    // the press box and the background, and the cell positions below are worked out from it.
    const grid::PieceExtent extent = grid::MeasureExtent(cells);
    const grid::PieceSize measured = grid::SizeOf(extent);
    const int firstCol = extent.firstColumn;
    const int lastCol = extent.lastColumn;
    const int minRow = extent.minRow;
    const int rowNum = extent.RowCount();
    piece->containerBlockColumnNum = extent.ColumnCount();
    piece->containerBlockRowNum = rowNum;
    const int a = extent.topLifted ? 0 : 25;
    const int w = measured.width;
    const int h = measured.height;
    piece->containerWidth = w;
    piece->containerHeight = h;
    const engine::Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    object->Rect().SetSize(size);
    if (auto* box = object->GetComponent<engine::BoxCollider2D>()) {
        box->size = size;
        box->offset = {0, 0};
    }
    if (engine::GameObject* img = piece->mImg.Get())
        img->Rect().SetSize(size);

    piece->colBeginWithZero = firstCol % 2 == 0;
    // Rounds the first column down to an even one so that local columns keep their board parity,
    // which decides the half-row stagger. Columns 5 to 6 give base 4 and local 1 to 2; columns 4
    // to 5 also give base 4, but local 0 to 1, and colBeginWithZero is set.
    const int base = firstCol - firstCol % 2;
    for (int col = firstCol; col <= lastCol; ++col) {
        const int n = col - base;
        for (int i = 1; i <= rowNum; ++i) {
            // A full grid of frames is made first, and the loop over blockList finds its cells by
            // this name, so both must build it the same way.
            UIBlock* cell =
                UIBlock::Create(t, "Block" + std::to_string(n) + "_" + std::to_string(i), 0.5f);
            cell->mType = Define::BlockType::container;
            cell->id = 100;
            cell->columnIndex = n;
            cell->rowIndex = i;
            cell->mTip = false;
            piece->uiBlocksBoardList.emplace_back(cell);
            // Each new cell goes behind the ones made before it, so within a column the upper rows
            // are drawn over the lower ones.
            cell->GetTransform().SetAsFirstSibling();
            const engine::Vector2 at = PieceCellPosition(n, i, a, piece->colBeginWithZero, size);
            cell->GetGameObject().Rect().anchoredPosition = at;
        }
    }

    const int pieceId = blockList.front()->id;
    for (const UIBlock* b : blockList) {
        // Local rows count from 1: with minRow 3, a board cell in row 4 becomes local row 2.
        const int localCol = b->columnIndex - base;
        const int localRow = b->rowIndex - minRow + 1;
        engine::Transform* frame =
            t.Find("Block" + std::to_string(localCol) + "_" + std::to_string(localRow));
        auto* cell = frame ? frame->GetGameObject().GetComponent<UIBlock>() : nullptr;
        if (!cell)
            continue;
        cell->SetBlockState(Define::BlockType::container, pieceId, localCol, localRow);
        piece->uiBlocksList.emplace_back(cell);
        cell->ShowColorImg(true, 1);
    }
    // What remains in uiBlocksBoardList are the frames the piece does not fill; they are kept but
    // switched off.
    std::erase_if(piece->uiBlocksBoardList, [&](const engine::Handle<UIBlock>& frame) {
        return std::find(piece->uiBlocksList.begin(), piece->uiBlocksList.end(), frame) !=
               piece->uiBlocksList.end();
    });
    for (const auto& frame : piece->uiBlocksBoardList)
        if (UIBlock* cell = frame.Get())
            cell->GetGameObject().SetActive(false);

    piece->id = pieceId;
    piece->canMove = false;
    piece->canRotate = false;
    for (const auto& handle : piece->uiBlocksList) {
        UIBlock* cell = handle.Get();
        cell->uiBlockContainer = piece;
        cell->ShrinkCollider();
    }
    return piece;
}

// Columns lie 39 units apart, even ones 23 lower than odd ones, and rows go down by 45.5. With a =
// 25, a 100 by 100 piece and no leading column 0, row 1 of column 1 starts at (29, -5) and ends at
// (-26, 47), while column 2 ends at (13, 24). Column 0 would start at x = -10, so the 40 added
// when it is used brings it to 30. The last line shifts the result by fractions of the size.
engine::Vector2 UIBlockContainer::PieceCellPosition(int n, int row, int a, bool colBeginWithZero,
                                                    engine::Vector2 size) {
    float x = n % 2 == 0 ? static_cast<float>((n / 2 - 1) * 78 + 68)
                         : static_cast<float>(((n + 1) / 2 - 1) * 78 + 29);
    if (colBeginWithZero)
        x += 40;
    const float y =
        static_cast<float>(n % 2 == 0 ? a - 53 : a - 30) + static_cast<float>(row - 1) * -45.5f;
    return {x - 0.55f * size.x, y + 0.52f * size.y};
}

void UIBlockContainer::OnPointerDown(engine::PointerEventData&) {
    ui::UIControl::PlayAudioIfRunning("g_blockup");
    if (UIGame* game = GetGameObject().GetComponentInParent<UIGame>())
        game->PiecePressed();
    // A press that is already over by now does not take the piece.
    if (!PointerInput::Held(GetEngine().GetInput()))
        return;
    Grab();
    SetWhiteBg(true);
    if (RotateFamily())
        canRotate = true;
    else
        canMove = true;
}

// Runs for pieces that were not pressed as well; their canMove and canRotate are false, so neither
// the move nor the release does anything to their position or turn.
void UIBlockContainer::OnEndOfFrame() {
    const engine::Input& input = GetEngine().GetInput();
    const bool held = PointerInput::Held(input);
    // Held by the keys until a pointer takes it.
    if (heldByKeys && !held) {
        KeyFrame();
        return;
    }
    heldByKeys = false;
    if (RotateFamily() && held && !canMove && canRotate) {
        const engine::Vector2 at = PointerInput::Position(input);
        // A zero vector stands for "no start noted yet", which is why the release sets it back to
        // zero.
        if (beginDragPosition == engine::Vector2{})
            beginDragPosition = at;
        endDragPosition = at;
        // Each axis is tested alone: a move of (84, 60) is still a tap though it is over 100
        // pixels long, while (85, 0) is a drag. canMove then holds until the release, so moving
        // back does not make it a tap again.
        if (std::fabs(endDragPosition.x - beginDragPosition.x) >= kDragDistance ||
            std::fabs(endDragPosition.y - beginDragPosition.y) >= kDragDistance)
            canMove = true;
    }
    if (held)
        ClickScaleAndMove(engine::Vector3(PointerInput::Position(input), 0));
    if (!PointerInput::Released(input))
        return;
    beginDragPosition = {};
    endDragPosition = {};
    SetWhiteBg(false);
    // A release without canMove is a tap. The fit is not checked again on this frame, so a drop
    // uses the result of the last frame the pointer was held.
    if (!canMove) {
        Rotate60();
    } else {
        MatchOrGoback();
        canMove = false;
        canRotate = false;
    }
}

void UIBlockContainer::ClickScaleAndMove(engine::Vector3 clickposition) {
    if (!canMove)
        return;
    engine::Transform& t = RaiseToDrag();
    const engine::Vector3 world = GetEngine().GetCamera().ScreenToWorldPoint(clickposition);
    // A mouse offset grows with the piece so the same point stays under the pointer: 0.2 units
    // taken at scale 1 become 0.36 at 1.8. A touch holds the piece 1.5 units above the finger
    // instead, where the finger does not cover it.
    const engine::Vector2 above =
        grabbedByMouse ? grabOffset * (kDragScale / grabScale) : engine::Vector2{0, 1.5f};
    t.SetPosition({world.x + above.x, world.y + above.y, 90});
    for (const auto& cell : uiBlocksList)
        if (UIBlock* block = cell.Get())
            block->EnlargeCollider();
    CheckMatch();
}

// Takes back the previous preview before looking for a new one, so cells the piece has left go
// dark again.
void UIBlockContainer::CheckMatch() {
    for (const auto& handle : uiBlocksMatch) {
        UIBlock* board = handle.Get();
        if (!board)
            continue;
        board->ShowBlackImg();
        board->ShrinkCollider();
        board->uiBlockContainer.Reset();
        board->matchBlock.Reset();
        board->mState = Define::BlockState::unFilled;
    }
    uiBlocksMatch.clear();
    isMatch = false;
    for (const auto& handle : uiBlocksList) {
        UIBlock* cell = handle.Get();
        UIBlock* under = cell ? cell->matchBlock.Get() : nullptr;
        // Two piece cells over the same board cell add it once, so the counts below differ and
        // there is no fit: 4 cells over 3 distinct board cells give 3 against 4.
        if (under &&
            std::find(uiBlocksMatch.begin(), uiBlocksMatch.end(), under) == uiBlocksMatch.end())
            uiBlocksMatch.emplace_back(under);
    }
    if (uiBlocksMatch.size() != uiBlocksList.size())
        return;
    isMatch = true;
    const engine::Sprite* sprite = uiBlocksList.front()->mSprit;
    for (const auto& handle : uiBlocksMatch) {
        UIBlock* board = handle.Get();
        board->ShowMatchShadowImg(sprite);
        // A previewed cell stays unfilled; only the drop in MatchOrGoback fills it.
        board->mState = Define::BlockState::unFilled;
    }
}

void UIBlockContainer::MatchOrGoback() {
    SetWhiteBg(false);
    if (isMatch) {
        ui::UIControl::PlayAudioIfRunning("g_blockdown");
        if (UIGame* game = GetGameObject().GetComponentInParent<UIGame>()) {
            game->StopShakeTip();
            game->PiecePlaced();
            game->NotePlaced(*this);
        }
        // The pairs come from matchBlock, so this has to run before the loop at the end clears it,
        // and before the piece is switched off.
        if (PieceMotion* motion = Motion()) {
            std::vector<std::pair<UIBlock*, UIBlock*>> cells;
            for (const auto& handle : uiBlocksList)
                if (UIBlock* cell = handle.Get(); cell && cell->matchBlock.Get())
                    cells.emplace_back(cell, cell->matchBlock.Get());
            motion->Snap(cells);
        }
        const engine::Sprite* sprite = uiBlocksList.front()->mSprit;
        // uiBlocksMatch is kept after a placement: LiftByKeys uses it to free these cells when the
        // piece is taken off the board.
        for (const auto& handle : uiBlocksMatch) {
            UIBlock* board = handle.Get();
            board->ShowMatchImg(sprite);
            board->EnlargeCollider();
            board->uiBlockContainer = this;
            board->mState = Define::BlockState::isFilled;
        }
        GetGameObject().SetActive(false);
    } else {
        ui::UIControl::PlayAudioIfRunning("g_blockwrong");
        // The flight starts where the piece is shown, before it is put back.
        if (PieceMotion* motion = Motion())
            motion->Return();
        GoBackOriginalPosition();
        // Without a fit these cells were collected but never given a preview, so emptying the list
        // is enough.
        uiBlocksMatch.clear();
    }
    // Done for both outcomes; an overlap left here would count towards the fit of the next
    // pick-up.
    for (const auto& handle : uiBlocksList) {
        if (UIBlock* cell = handle.Get()) {
            cell->matchBlock.Reset();
            cell->ShrinkCollider();
        }
    }
}

// The turn is left alone, so a piece turned before a wrong drop comes back still turned.
void UIBlockContainer::GoBackOriginalPosition() {
    GetTransform().SetLocalScale(engine::Vector3::One());
    GetTransform().SetPosition(originalPosition);
}

void UIBlockContainer::SetWhiteBg(bool ison) {
    for (const auto& handle : uiBlocksList) {
        UIBlock* cell = handle.Get();
        if (!cell)
            continue;
        cell->CloneBorderBg();
        if (engine::GameObject* outline = cell->mCloneBg.Get())
            outline->SetActive(ison);
    }
}

// canRotate is used up here, so one press gives one turn, and pieces that were not pressed ignore
// the release. The tray placeholder is a separate object and has to be turned along with the
// piece.
void UIBlockContainer::Rotate60() {
    if (!canRotate)
        return;
    GetTransform().Rotate(60);
    if (engine::GameObject* placeholder = mCloneBg.Get())
        placeholder->GetTransform().Rotate(60);
    canRotate = false;
    for (const auto& handle : uiBlocksList)
        if (UIBlock* cell = handle.Get())
            cell->RotateBack(60);
    if (PieceMotion* motion = Motion())
        motion->Turn(60);
}

// Turns by a given angle at once: it needs no canRotate, leaves the placeholder alone and starts
// no animation.
void UIBlockContainer::RotatePro(float rotation) {
    GetTransform().Rotate(rotation);
    for (const auto& handle : uiBlocksList)
        if (UIBlock* cell = handle.Get())
            cell->RotateBack(rotation);
}

// Sets the angle to 0 instead of adding to it, then ends any motion still showing so the piece is
// seen where it is.
void UIBlockContainer::RotateBack() {
    GetTransform().SetLocalRotation(0);
    if (PieceMotion* motion = Motion())
        motion->Settle();
}

// Must run before RaiseToDrag changes the scale, since the offset only makes sense together with
// the scale it was taken at.
void UIBlockContainer::Grab() {
    const engine::Input& input = GetEngine().GetInput();
    grabbedByMouse = PointerInput::FromMouse(input);
    const engine::Vector3 pointer = GetEngine().GetCamera().ScreenToWorldPoint(
        engine::Vector3(PointerInput::Position(input), 0));
    // Held where it is seen, or at its place when the press was nearer that.
    grabOffset = GetTransform().Position().XY() - pointer.XY();
    grabScale = GetTransform().LocalScale().x;
    if (PieceMotion* motion = Motion()) {
        const engine::Vector2 shown = motion->ShownPosition() - pointer.XY();
        // A piece flying home is shown away from its real place. If it is seen 0.3 units from the
        // pointer and its place is 2 units off, the 0.3 and the shown scale are used, so it does
        // not jump when caught.
        if (shown.Length() < grabOffset.Length()) {
            grabOffset = shown;
            grabScale = motion->ShownScale();
        }
    }
}

engine::Transform& UIBlockContainer::RaiseToDrag() {
    engine::Transform& t = GetTransform();
    // Called on every dragged frame, but the scale differs from kDragScale only on the first;
    // GoBackOriginalPosition sets it to 1 again, which readies the next lift. Lift comes before
    // the new scale because it grows from what is shown now.
    if (t.LocalScale().x != kDragScale)
        if (PieceMotion* motion = Motion())
            motion->Lift();
    t.SetLocalScale({kDragScale, kDragScale, kDragScale});
    t.SetAsLastSibling();
    return t;
}

// May be null; each caller checks, and the piece then works without animation.
PieceMotion* UIBlockContainer::Motion() {
    return GetGameObject().GetComponent<PieceMotion>();
}

} // namespace hex::core
