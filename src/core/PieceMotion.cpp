/*
 * Animates how a piece is shown while its real transform already has its final values. A move
 * notes where the piece is seen now, and LateUpdate then blends from there to the real place, read
 * anew each frame. Travel and turn have separate clocks, so a piece can do both at once. Lift and
 * Return must be called before the transform changes and Turn after it, or the start of the
 * animation is wrong. Snap is apart from this: it runs tweens on the board cells.
 */
#include "core/PieceMotion.h"

#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/motion/Ease.h"
#include "platform/engine/motion/Tween.h"
#include "platform/engine/motion/Tweening.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hex::core {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return a + (b - a) * t;
}

// A world point in the parent's own units, where a display offset is measured.
engine::Vector2 InParent(const engine::Transform& t, engine::Vector2 world) {
    const engine::Transform* parent = t.Parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

// Changes only the rotation and keeps the offset and scale that ShowAt may have set in the same
// pose.
void SetRotation(engine::Transform& t, float degrees) {
    engine::DisplayPose pose = t.GetDisplayPose();
    pose.rotation = degrees;
    t.SetDisplayPose(pose);
}

} // namespace

UIBlockContainer* PieceMotion::Piece() {
    return GetGameObject().GetComponent<UIBlockContainer>();
}

// Takes x as the scale for all axes, so a piece is expected to be scaled evenly.
PieceMotion::Shown PieceMotion::Real() {
    const engine::Transform& t = GetTransform();
    return {t.Position().XY(), t.LocalScale().x};
}

// During a move the transform already holds the target, so the place the player sees comes from
// lastShown.
PieceMotion::Shown PieceMotion::Current() {
    return move == Move::None ? Real() : lastShown;
}

void PieceMotion::Begin(Move next) {
    from = Current();
    // Once move is set, Current() reads lastShown. Filling it here keeps a second move or a press
    // before the next LateUpdate from starting at a stale place.
    lastShown = from;
    move = next;
    elapsed = 0;
}

void PieceMotion::Lift() {
    Begin(Move::Lift);
}

void PieceMotion::Return() {
    Begin(Move::Return);
}

void PieceMotion::Turn(float degrees) {
    // The real turn has already happened, so the piece is shown behind it by that much. A turn of
    // 60 starts at -60 and eases to 0; if a second comes while -20 is left, it starts at -80.
    turnFrom = turnOffset - degrees;
    turnOffset = turnFrom;
    turnElapsed = 0;
    // Time grows with the angle, so the speed stays alike: 60 degrees take 0.12 s, 80 take 0.16 s.
    turnSeconds = kTurnSeconds * std::fabs(turnFrom) / 60;
    // Shown at once, or the piece could be drawn at its new angle before the first step sets it
    // back.
    ShowTurn(turnOffset);
}

void PieceMotion::Snap(const std::vector<std::pair<UIBlock*, UIBlock*>>& cells) {
    for (auto [pieceCell, boardCell] : cells) {
        engine::Transform& board = boardCell->GetTransform();
        // Both points are taken into the board cell's parent space before subtracting, since a
        // display offset is measured there and not in world units.
        const engine::Vector2 start = InParent(board, pieceCell->GetTransform().Position().XY()) -
                                      InParent(board, board.Position().XY());
        engine::DisplayPose shown;
        shown.offset = start;
        // Puts the colour under the piece cell right away; the tween only moves it from there on.
        board.SetDisplayPose(shown);
        // The tween outlives this call, so it holds a handle and tests it at each step in case the
        // cell is destroyed first.
        engine::Handle<engine::GameObject> target(&boardCell->GetGameObject());
        engine::Tweening::Value(boardCell->GetGameObject(), 1, 0, kSnapSeconds,
                                [target, start](float left) {
                                    if (engine::GameObject* object = target.Get()) {
                                        engine::DisplayPose pose;
                                        // left runs from 1 to 0, so a start of 10 units is 5 when
                                        // left is 0.5, and the last step leaves no offset.
                                        pose.offset = start * left;
                                        object->GetTransform().SetDisplayPose(pose);
                                    }
                                })
            .SetEase(engine::Ease::OutQuad);
    }
}

// Drops travel and turn at once, also when the component is disabled. The board cells' tweens from
// Snap are not stopped by it.
void PieceMotion::Settle() {
    move = Move::None;
    turnOffset = 0;
    GetTransform().SetDisplayPose({});
    ShowTurn(0);
}

void PieceMotion::ShowAt(const Shown& shown) {
    lastShown = shown;
    engine::Transform& t = GetTransform();
    const Shown real = Real();
    engine::DisplayPose pose = t.GetDisplayPose();
    // The pose is relative to the real transform: a piece of real scale 0.5 that should look like
    // 1 gets a pose scale of 2. A real scale of 0 cannot be divided by and gives 1.
    pose.offset = InParent(t, shown.position) - InParent(t, real.position);
    pose.scale = real.scale != 0 ? shown.scale / real.scale : 1;
    t.SetDisplayPose(pose);
}

// The piece and its tray placeholder turn; the cells turn back so their pictures stay upright.
void PieceMotion::ShowTurn(float degrees) {
    SetRotation(GetTransform(), degrees);
    UIBlockContainer* piece = Piece();
    if (!piece)
        return; // the scene is closing
    if (engine::GameObject* placeholder = piece->mCloneBg.Get())
        SetRotation(placeholder->GetTransform(), degrees);
    for (const auto& handle : piece->uiBlocksList)
        if (UIBlock* cell = handle.Get())
            SetRotation(cell->GetTransform(), -degrees);
}

void PieceMotion::LateUpdate() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (turnOffset != 0) {
        turnElapsed += dt;
        // The lower bound keeps a turn of almost no degrees from dividing by zero.
        const float t = std::min(1.0f, turnElapsed / std::max(turnSeconds, 1e-4f));
        // The end is set to exactly 0, because Turning() and the test above compare with 0 to tell
        // that the turn is over.
        turnOffset = t >= 1 ? 0 : turnFrom * (1 - engine::Evaluate(engine::Ease::OutQuad, t));
        ShowTurn(turnOffset);
    }
    if (move == Move::None)
        return;
    elapsed += dt;
    // Read each frame because the target can move, as when the piece follows the pointer while it
    // is still growing.
    const Shown real = Real();
    switch (move) {
    case Move::Lift:
    case Move::Return: {
        const float seconds = move == Move::Lift ? kLiftSeconds : kReturnSeconds;
        const float t = std::min(1.0f, elapsed / seconds);
        const float e = engine::Evaluate(
            move == Move::Lift ? engine::Ease::OutQuad : engine::Ease::OutCubic, t);
        // Position and scale share the eased value: from scale 0.5 to 1 with e at 0.75, the piece
        // is shown at 0.875.
        ShowAt({Lerp(from.position, real.position, e), from.scale + (real.scale - from.scale) * e});
        if (t >= 1) {
            // A return leads straight into the shake, whose clock starts at 0 and first advances
            // in the next frame.
            if (move == Move::Return) {
                move = Move::Shake;
                elapsed = 0;
            } else {
                move = Move::None;
            }
        }
        break;
    }
    case Move::Shake: {
        const float t = std::min(1.0f, elapsed / kShakeSeconds);
        // Three full swings that fade out: the first peak, at t = 1/12, is 0.08 * 11/12, about
        // 0.073, and at t = 1 nothing is left.
        const float sideways =
            kShakeWorld * (1 - t) * std::sin(t * 3 * 2 * std::numbers::pi_v<float>);
        ShowAt({real.position + engine::Vector2{sideways, 0}, real.scale});
        if (t >= 1) {
            move = Move::None;
            ShowAt(real);
        }
        break;
    }
    case Move::None:
        break;
    }
}

} // namespace hex::core
