#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"

#include <utility>
#include <vector>

namespace hex::core {

class UIBlock;
class UIBlockContainer;

// How a piece travels between the places the game gives it: it grows into the hand when
// lifted, flies back to the tray after a wrong drop and shakes there, and turns its 60
// degrees smoothly; a snapped piece's colours ease the last distance onto the board cells.
// Only the way things are shown moves (DisplayPose): where the piece is, what fits and when
// stay exactly the game's, decided at the same moments.
class PieceMotion : public engine::Cloneable<PieceMotion> {
public:
    static constexpr float kLiftSeconds = 0.08f;
    static constexpr float kReturnSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.18f;
    static constexpr float kShakeWorld = 0.08f; // 8 canvas units sideways
    static constexpr float kSnapSeconds = 0.06f;
    static constexpr float kTurnSeconds = 0.12f; // per 60 degrees

    enum class Move { None, Lift, Return, Shake };

    // The piece is about to take the dragged size: it grows from where it is shown.
    void Lift();
    // The piece is about to be put back in the tray: it flies there from where it is shown.
    void Return();
    // The piece has been turned by `degrees`; a turn still showing adds to the new one.
    void Turn(float degrees);
    // The piece has been placed: each board cell's colour slides in from the piece cell
    // over it (pairs of piece cell and board cell).
    void Snap(const std::vector<std::pair<UIBlock*, UIBlock*>>& cells);
    // Shows the piece where it is, now.
    void Settle();

    // Where and how large the piece is shown now (world units), for a press that catches it.
    engine::Vector2 ShownPosition() { return Current().position; }
    float ShownScale() { return Current().scale; }

    Move CurrentMove() const { return move; }
    bool Turning() const { return turnOffset != 0; }

protected:
    void LateUpdate() override;
    void OnDisable() override { Settle(); }

private:
    struct Shown {
        engine::Vector2 position; // world
        float scale = 1;
    };
    UIBlockContainer* Piece();
    Shown Real();
    Shown Current();
    void Begin(Move next);
    void ShowAt(const Shown& shown);
    void ShowTurn(float degrees);

    Move move = Move::None;
    float elapsed = 0;
    Shown from;
    Shown lastShown;
    float turnOffset = 0; // degrees the piece is shown short of its real turn
    float turnFrom = 0;
    float turnElapsed = 0;
    float turnSeconds = 0;
};

} // namespace hex::core
