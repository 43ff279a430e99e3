/*
 * Works out pointer positions for playing a piece by real drags. PressPoint asks the event system
 * which object a press would reach, and DropPointOver reckons back from the wanted board cells to
 * the place of the pointer. Both measure on the canvas, so world positions go through CanvasOf
 * first.
 */
#include "core/PieceDrop.h"

#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"

#include <cmath>

namespace hex::core::piece_drop {

using engine::Vector2;

Vector2 CanvasOf(const engine::Transform& transform) {
    return engine::Camera::WorldToCanvas(transform.Position().XY());
}

std::optional<Vector2> PressPoint(engine::Engine& engine, UIBlockContainer& piece) {
    for (const auto& handle : piece.uiBlocksList) {
        const UIBlock* cell = handle.Get();
        if (!cell)
            continue;
        const Vector2 at = CanvasOf(cell->GetTransform());
        // The ray goes through the same event system as a real press, so another object lying over
        // the cell makes this point fail and the next cell is tried.
        engine::GameObject* hit = engine.GetEventSystem().Raycast(
            engine.GetScene(), engine.GetCamera(), engine.GetCamera().CanvasToScreen(at));
        // The hit may be the piece itself or something inside it, so its owner is looked up
        // through the parents.
        if (hit && hit->GetComponentInParent<UIBlockContainer>() == &piece)
            return at;
    }
    return std::nullopt;
}

Vector2 DropPointOver(UIBlockContainer& piece, const std::vector<Vector2>& cells) {
    // Sums the cells that still exist; the mean taken below is the piece's visual centre, which
    // need not be its origin.
    Vector2 pieceCells;
    int count = 0;
    for (const auto& handle : piece.uiBlocksList)
        if (const UIBlock* cell = handle.Get()) {
            pieceCells = pieceCells + CanvasOf(cell->GetTransform());
            ++count;
        }
    // Without cells on either side there is no mean to take (it would divide by zero), so the
    // piece's own position is returned.
    if (count == 0 || cells.empty())
        return CanvasOf(piece.GetTransform());
    pieceCells = pieceCells / static_cast<float>(count);
    Vector2 board;
    for (Vector2 c : cells)
        board = board + c;
    board = board / static_cast<float>(cells.size());
    const float scale = piece.GetTransform().LocalScale().x;
    // The distance from origin to centre is measured at the piece's present scale but matters at
    // the dragged one. At a scale of 0.5 and a drag scale of 1, for instance, a measured 20 would
    // count as 40.
    const Vector2 offset =
        (pieceCells - CanvasOf(piece.GetTransform())) * (UIBlockContainer::kDragScale / scale);
    // With the board cells centred at (400, 700) and an offset of (10, 0), the pointer is let go
    // at (390, 550).
    return board - offset - Vector2{0, 150};
}

float Turn(const UIBlockContainer& piece) {
    // fmod keeps the sign of its input, so -60 stays -60 and becomes 300 below, while 420 becomes
    // 60.
    const float turn = std::fmod(piece.GetTransform().LocalRotation(), 360.0f);
    return turn < 0 ? turn + 360 : turn;
}

} // namespace hex::core::piece_drop
