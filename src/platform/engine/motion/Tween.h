#pragma once

#include "platform/engine/motion/Ease.h"
#include "platform/engine/scene/Handle.h"

#include <functional>
#include <memory>

namespace hex::engine {

class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };

// One animated value over time: it waits its delay, then runs its duration (per loop) and
// applies the eased fraction through its setter. Its start values are taken when it first
// runs (after the delay), unless captured earlier. Owned by the TweenManager; keep a
// Handle<Tween> to control it later. A tween pauses while its target is inactive and ends
// when the target is destroyed.
class Tween {
public:
    // `begin` records start values; `apply` gets the eased fraction (may overshoot 0..1).
    Tween(Handle<GameObject> target, float duration, std::function<void()> begin,
          std::function<void(float)> apply);

    Tween& SetEase(Ease value) {
        ease = value;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay = seconds;
        if (!started)
            delayLeft = seconds;
        return *this;
    }
    // loops: 1 plays once, -1 plays without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    Tween& SetAutoKill(bool value) {
        autoKill = value;
        return *this;
    }
    Tween& SetId(int value) {
        id = value;
        return *this;
    }

    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    int Id() const { return id; }
    GameObject* Target() const;
    bool IsPlaying() const { return playing && !killed; }
    bool IsComplete() const;
    bool IsBackwards() const { return backwards; }
    float Position() const { return position; }

    void Pause() { playing = false; }
    void Play() { playing = true; }
    void PlayForward();
    void PlayBackwards();
    // From the start, with its delay.
    void Restart();
    // Moves to a time (0..full duration) and applies it.
    void Goto(float seconds);
    // Takes the start values now instead of when it first runs.
    void CaptureStart();
    void Kill(bool complete = false);
    bool IsKilled() const { return killed; }

    // Advances by `seconds`; false once it can be removed.
    bool Advance(float seconds);

    std::shared_ptr<Lifetime> LifetimeToken() const { return lifetime; }

private:
    void ApplyAt(float seconds);

    Handle<GameObject> target;
    bool hasTarget;
    float duration;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    float delayLeft = 0;
    int loops = 1;
    int id = 0;
    float position = 0;
    bool started = false;
    bool playing = true;
    bool backwards = false;
    bool autoKill = true;
    bool killed = false;
    bool completed = false;
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
};

} // namespace hex::engine
