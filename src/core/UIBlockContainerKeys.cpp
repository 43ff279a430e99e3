// The piece played by the keys and the game controller.
#include "core/PieceMotion.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "ui/UIControl.h"

#include <algorithm>
#include <cmath>

namespace hex::core {

namespace {

// Where the first cell goes when a piece is lifted from the tray.
constexpr grid::Cell kKeyStart{5, 3};

UIBlock* BoardCell(const UIGame* game, grid::Cell at) {
    const UIBlockBoardControl* board = game ? game->mBlockBoardControl.Get() : nullptr;
    if (!board || !grid::OnBoard(at))
        return nullptr;
    const auto& columns = board->blockColumnList;
    const auto c = static_cast<std::size_t>(at.column - 1);
    const auto r = static_cast<std::size_t>(at.row - 1);
    return c < columns.size() && r < columns[c].size() ? columns[c][r].Get() : nullptr;
}

// The board cell a key moves to: the arrows along the columns and rows, Q and E up-left and
// up-right, A and D down-left and down-right.
std::optional<grid::Cell> KeyStep(grid::Cell from, engine::Key key) {
    using engine::Key;
    const grid::Axial axial = grid::ToAxial(from);
    switch (key) {
    case Key::Up:
        return grid::Cell{from.column, from.row - 1};
    case Key::Down:
        return grid::Cell{from.column, from.row + 1};
    case Key::Left:
        return grid::Cell{from.column - 1, from.row};
    case Key::Right:
        return grid::Cell{from.column + 1, from.row};
    case Key::Q:
        return grid::ToCell(axial + grid::Axial{-1, 0});
    case Key::A:
        return grid::ToCell(axial + grid::Axial{-1, 1});
    case Key::E:
        return grid::ToCell(axial + grid::Axial{1, -1});
    case Key::D:
        return grid::ToCell(axial + grid::Axial{1, 0});
    default:
        return std::nullopt;
    }
}

bool RotateFamily() {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    return control && control->gameMode == Define::GameMode::rotate;
}

} // namespace

bool UIBlockContainer::CanFocus() const {
    const UIGame* game = GetGameObject().GetComponentInParent<UIGame>();
    return IsActiveAndEnabled() && game && !game->mFinish && !uiBlocksList.empty();
}

std::optional<engine::Rect> UIBlockContainer::ReadingOrderArea() const {
    // Held over the board it keeps its place in the tray's order.
    const engine::GameObject* place = mCloneBg.Get();
    if (!heldByKeys || !place)
        return std::nullopt;
    engine::Vector2 corners[4];
    place->Rect().WorldCorners(corners);
    const engine::Vector2 low = engine::Camera::WorldToCanvas(corners[0]);
    const engine::Vector2 high = engine::Camera::WorldToCanvas(corners[2]);
    return engine::Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                        std::fabs(high.y - low.y)};
}

bool UIBlockContainer::OnFocusKey(engine::Key key) {
    using engine::Key;
    const bool rotate = RotateFamily();
    if (key == Key::R || (key == Key::Space && rotate)) {
        if (!rotate)
            return false;
        canRotate = true;
        Rotate60();
        if (heldByKeys)
            PlaceByKeys(keyCell);
        return true;
    }
    if (key == Key::Enter || key == Key::Space) {
        if (!heldByKeys)
            LiftByKeys();
        else
            dropWanted = true;
        return true;
    }
    const std::optional<grid::Cell> next = KeyStep(heldByKeys ? keyCell : kKeyStart, key);
    if (!next)
        return false;
    if (!heldByKeys)
        LiftByKeys();
    else if (BoardCell(GetGameObject().GetComponentInParent<UIGame>(), *next))
        PlaceByKeys(*next);
    return true;
}

void UIBlockContainer::OnFocusLost() {
    if (!heldByKeys)
        return;
    // Taken elsewhere: back to the tray, as a drop that does not fit.
    for (const auto& handle : uiBlocksList)
        if (UIBlock* cell = handle.Get())
            cell->matchBlock.Reset();
    CheckMatch();
    MatchOrGoback();
    canMove = false;
    canRotate = false;
    heldByKeys = false;
    dropWanted = false;
}

void UIBlockContainer::LiftByKeys(std::optional<grid::Cell> at) {
    ui::UIControl::PlayAudioIfRunning("g_blockup");
    SetWhiteBg(true);
    // A placed piece leaves its cells free for its own next fit.
    for (const auto& cell : uiBlocksMatch)
        if (UIBlock* board = cell.Get())
            board->mState = Define::BlockState::unFilled;
    GetGameObject().SetActive(true);
    grabbedByMouse = false;
    canMove = true;
    canRotate = false;
    heldByKeys = true;
    dropWanted = false;
    PlaceByKeys(at.value_or(kKeyStart));
}

void UIBlockContainer::PlaceByKeys(grid::Cell at) {
    const UIGame* game = GetGameObject().GetComponentInParent<UIGame>();
    UIBlock* target = BoardCell(game, at);
    UIBlock* first = uiBlocksList.empty() ? nullptr : uiBlocksList.front().Get();
    if (!target || !first)
        return;
    keyCell = at;
    engine::Transform& t = RaiseToDrag();
    const engine::Vector2 offset = first->GetTransform().Position().XY() - t.Position().XY();
    const engine::Vector2 cell = target->GetTransform().Position().XY();
    t.SetPosition({cell.x - offset.x, cell.y - offset.y, 90});
    for (const auto& handle : uiBlocksList)
        if (UIBlock* block = handle.Get())
            block->EnlargeCollider();
    movedAtStep = GetEngine().GetPhysics().StepCount();
}

void UIBlockContainer::KeyFrame() {
    CheckMatch();
    // The overlaps of a move are complete after two fixed steps (the old cells' exits and
    // the new cells' stays).
    if (!dropWanted || GetEngine().GetPhysics().StepCount() < movedAtStep + 2)
        return;
    dropWanted = false;
    heldByKeys = false;
    MatchOrGoback();
    canMove = false;
    canRotate = false;
}

} // namespace hex::core
