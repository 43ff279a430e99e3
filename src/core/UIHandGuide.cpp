/*
 * Plays a looping drag demonstration by moving a hand image and the images of the cells it
 * carries. Begin stores the path, the cells and the growth factor and rewinds the clock. While
 * running is set, Update turns the clock into a phase of the round, and Place alone writes
 * positions, scale and alpha. End stops the clock and deactivates the images.
 */
#include "core/UIHandGuide.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace hex::core {

namespace {

// Eases with zero speed at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156. Clamping keeps the
// result within 0..1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

void UIHandGuide::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mHand);
    for (auto& cell : mGhostCells)
        map.Remap(cell);
}

void UIHandGuide::Begin(engine::Vector2 from, engine::Vector2 to, const std::vector<Cell>& cells,
                        float grow) {
    start = from;
    finish = to;
    carriedCells = cells;
    carriedGrow = grow;
    clock = 0;
    running = true;
    if (engine::Image* hand = mHand.Get())
        hand->GetGameObject().SetActive(true);
    for (std::size_t i = 0; i < mGhostCells.size(); ++i)
        if (engine::Image* ghost = mGhostCells[i].Get()) {
            ghost->GetGameObject().SetActive(i < carriedCells.size());
            if (i < carriedCells.size())
                ghost->sprite = carriedCells[i].sprite;
        }
    // Comes last because Place reads carriedCells; alpha 0 hides the images until Update fades
    // them in.
    Place(start, 0, 1, 0);
}

void UIHandGuide::End() {
    running = false;
    if (engine::Image* hand = mHand.Get())
        hand->GetGameObject().SetActive(false);
    for (const auto& handle : mGhostCells)
        if (engine::Image* ghost = handle.Get())
            ghost->GetGameObject().SetActive(false);
}

void UIHandGuide::Update() {
    if (!running)
        return;
    constexpr float kRound = kAppear + kDrag + kHold + kFade + kPause;
    // The remainder keeps any overshoot, so the rhythm holds: the phases add up to 2.5 s, and a
    // clock of 2.6 goes on at 0.1.
    clock = std::fmod(clock + GetEngine().GetTime().DeltaTime(), kRound);
    float t = clock;
    if (t < kAppear) { // fades in, presses down and lifts the piece
        const float k = Smooth(t / kAppear);
        // Halfway through, k is 0.5: the hand is at scale 1.075, and a carriedGrow of 1.2 shows
        // the cells at 1.1.
        Place(start, t / kAppear, 1.15f - 0.15f * k, 1 + (carriedGrow - 1) * k);
        return;
    }
    t -= kAppear;
    if (t < kDrag) {
        Place(start + (finish - start) * Smooth(t / kDrag), 1, 1, carriedGrow);
        return;
    }
    t -= kDrag;
    if (t < kHold) {
        Place(finish, 1, 1, carriedGrow);
        return;
    }
    t -= kHold;
    if (t < kFade) { // lets go
        Place(finish, 1 - t / kFade, 1 + 0.15f * Smooth(t / kFade), carriedGrow);
        return;
    }
    Place(finish, 0, 1, 0);
}

void UIHandGuide::Place(engine::Vector2 fingertip, float alpha, float scale, float carried) {
    const auto put = [](engine::Transform& transform, engine::Vector2 canvas) {
        transform.SetPosition(engine::Vector3(engine::Camera::CanvasToWorld(canvas), 0));
    };
    if (engine::Image* hand = mHand.Get()) {
        // The offset scales with the picture, so the tip stays on the point while the hand
        // shrinks.
        put(hand->GetTransform(), fingertip - kFingertip * scale);
        hand->GetTransform().SetLocalScale({scale, scale, 1});
        hand->color.a = alpha;
    }
    const std::size_t count = std::min(carriedCells.size(), mGhostCells.size());
    for (std::size_t i = 0; i < count; ++i)
        if (engine::Image* ghost = mGhostCells[i].Get()) {
            const Cell& cell = carriedCells[i];
            put(ghost->GetTransform(), fingertip + cell.offset * carried);
            ghost->GetGameObject().Rect().SetSize(cell.size * carried);
            ghost->color.a = carried > 0 ? 0.8f * alpha : 0;
        }
}

} // namespace hex::core
