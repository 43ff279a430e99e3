#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Image.h"

#include <vector>

namespace hex::core {

// The first level's lesson: a hand presses a tray piece, drags it to its place on the board
// and lets go, again and again until the player presses a piece.
class UIHandGuide : public engine::Cloneable<UIHandGuide> {
public:
    // One cell of the piece the hand carries, as it lies in the tray.
    struct Cell {
        engine::Vector2 offset; // from the pressed point, canvas units
        engine::Vector2 size;
        const engine::Sprite* sprite = nullptr;
    };

    // The hand's picture; its fingertip sits kFingertip (canvas units) from its centre.
    engine::Handle<engine::Image> mHand;
    // Pictures for the carried piece's cells, below the hand; more cells are not drawn.
    std::vector<engine::Handle<engine::Image>> mGhostCells;
    static constexpr engine::Vector2 kFingertip{-14, 52};
    // One round: appear, drag, hold, fade out, pause (seconds).
    static constexpr float kAppear = 0.3f;
    static constexpr float kDrag = 1.1f;
    static constexpr float kHold = 0.35f;
    static constexpr float kFade = 0.3f;
    static constexpr float kPause = 0.45f;

    // Starts the rounds from `from` to `to` (canvas points, where a pointer would press and
    // let go), carrying the piece's cells, which grow by `grow` as a lifted piece does.
    void Begin(engine::Vector2 from, engine::Vector2 to, const std::vector<Cell>& cells,
               float grow);
    void End();
    bool Running() const { return running; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    // The hand's tip at `fingertip`; the carried cells around it at `carried` times their
    // tray size, or hidden at 0.
    void Place(engine::Vector2 fingertip, float alpha, float scale, float carried);

    engine::Vector2 start;
    engine::Vector2 finish;
    std::vector<Cell> carriedCells;
    float carriedGrow = 1;
    float clock = 0;
    bool running = false;
};

} // namespace hex::core
