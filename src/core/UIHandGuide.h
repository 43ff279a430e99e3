#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Image.h"

namespace hex::core {

// The first level's lesson: a hand presses a tray piece, drags it to its place on the board
// and lets go, again and again until the player presses a piece.
class UIHandGuide : public engine::Cloneable<UIHandGuide> {
public:
    // The hand's picture; its fingertip sits kFingertip (canvas units) from its centre.
    engine::Handle<engine::Image> mHand;
    static constexpr engine::Vector2 kFingertip{-14, 52};
    // One round: appear, drag, hold, fade out, pause (seconds).
    static constexpr float kAppear = 0.3f;
    static constexpr float kDrag = 1.1f;
    static constexpr float kHold = 0.35f;
    static constexpr float kFade = 0.3f;
    static constexpr float kPause = 0.45f;

    // Starts the rounds from `from` to `to` (canvas points, where a finger would press and
    // let go).
    void Begin(engine::Vector2 from, engine::Vector2 to);
    void End();
    bool Running() const { return running; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void Place(engine::Vector2 fingertip, float alpha, float scale);

    engine::Vector2 start;
    engine::Vector2 finish;
    float clock = 0;
    bool running = false;
};

} // namespace hex::core
