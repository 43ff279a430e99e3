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

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

void UIHandGuide::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mHand);
}

void UIHandGuide::Begin(engine::Vector2 from, engine::Vector2 to) {
    start = from;
    finish = to;
    clock = 0;
    running = true;
    if (engine::Image* hand = mHand.Get())
        hand->GetGameObject().SetActive(true);
    Place(start, 0, 1);
}

void UIHandGuide::End() {
    running = false;
    if (engine::Image* hand = mHand.Get())
        hand->GetGameObject().SetActive(false);
}

void UIHandGuide::Update() {
    if (!running)
        return;
    constexpr float kRound = kAppear + kDrag + kHold + kFade + kPause;
    clock = std::fmod(clock + GetEngine().GetTime().DeltaTime(), kRound);
    float t = clock;
    if (t < kAppear) { // fades in and presses down
        Place(start, t / kAppear, 1.15f - 0.15f * Smooth(t / kAppear));
        return;
    }
    t -= kAppear;
    if (t < kDrag) {
        const float along = Smooth(t / kDrag);
        Place(start + (finish - start) * along, 1, 1);
        return;
    }
    t -= kDrag;
    if (t < kHold) {
        Place(finish, 1, 1);
        return;
    }
    t -= kHold;
    if (t < kFade) { // lets go
        Place(finish, 1 - t / kFade, 1 + 0.15f * Smooth(t / kFade));
        return;
    }
    Place(finish, 0, 1);
}

void UIHandGuide::Place(engine::Vector2 fingertip, float alpha, float scale) {
    engine::Image* hand = mHand.Get();
    if (!hand)
        return;
    const engine::Vector2 centre = fingertip - kFingertip * scale;
    engine::Transform& transform = hand->GetTransform();
    transform.SetPosition(engine::Vector3(engine::Camera::CanvasToWorld(centre), 0));
    transform.SetLocalScale({scale, scale, 1});
    hand->color.a = alpha;
}

} // namespace hex::core
