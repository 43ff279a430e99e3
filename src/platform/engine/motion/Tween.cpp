/*
 * Moves a time position forwards or backwards and turns it into an eased fraction for the apply
 * callback. Advance is the per-frame path: it checks that the tween may run, uses up the delay,
 * captures the start values once, moves the position and calls ApplyAt. Goto, Restart and Kill
 * reach ApplyAt directly. The position spans all loops together, and ApplyAt splits it into a loop
 * number and a time within that loop.
 */
#include "platform/engine/motion/Tween.h"

#include "platform/engine/scene/GameObject.h"

#include <cmath>
#include <limits>

namespace hex::engine {

// hasTarget remembers whether a target was given at all, so Advance can tell a tween without one
// from a tween whose target has since been destroyed.
Tween::Tween(Handle<GameObject> targetObject, float seconds, std::function<void()> beginValues,
             std::function<void(float)> applyFraction)
    : target(targetObject), hasTarget(static_cast<bool>(targetObject)),
      duration(seconds < 0 ? 0 : seconds), begin(std::move(beginValues)),
      apply(std::move(applyFraction)) {}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return duration;
    // Any negative count is endless and gives infinity, which a position never reaches; 0 counts
    // as one loop.
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops < 1 ? 1 : loops);
}

GameObject* Tween::Target() const {
    return target.Get();
}

bool Tween::IsComplete() const {
    return completed;
}

void Tween::CaptureStart() {
    if (started)
        return;
    started = true;
    if (begin)
        begin();
}

void Tween::PlayForward() {
    // The delay is armed again only if nothing has run yet; a tween paused midway resumes without
    // waiting.
    if (!started && position == 0)
        delayLeft = delay;
    backwards = false;
    completed = false;
    playing = true;
}

void Tween::PlayBackwards() {
    CaptureStart();
    backwards = true;
    playing = true;
}

void Tween::Restart() {
    position = 0;
    delayLeft = delay;
    backwards = false;
    completed = false;
    playing = true;
    // The value jumps back at once, before the delay runs again, using the start values already
    // captured. A tween that never ran has none, so nothing is applied.
    if (started)
        ApplyAt(0);
}

void Tween::Goto(float seconds) {
    CaptureStart();
    float full = Duration(true);
    position = seconds < 0 ? 0 : (seconds > full ? full : seconds);
    ApplyAt(position);
}

void Tween::Kill(bool complete) {
    if (killed)
        return;
    // An endless tween has no end value to jump to, so it is killed where it stands and its
    // completion callback is not called.
    if (complete && !completed && std::isfinite(Duration(true))) {
        CaptureStart();
        ApplyAt(Duration(true));
        // Set before the callback, so a nested Kill(true) from inside it does not complete the
        // tween a second time.
        completed = true;
        if (onComplete) {
            auto callback = onComplete;
            callback();
        }
    }
    killed = true;
    lifetime->alive = false;
}

void Tween::ApplyAt(float seconds) {
    if (!apply)
        return;
    // With no duration there is nothing to divide by: the end value applies, or the start value
    // when running backwards at 0.
    if (duration <= 0) {
        apply(backwards && seconds <= 0 ? 0.0f : 1.0f);
        return;
    }
    float loopIndex = std::floor(seconds / duration);
    float local = seconds - loopIndex * duration;
    int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : (loops < 1 ? 0 : loops - 1);
    // The exact end belongs to the last loop. With 3 loops of 2 s, 6 s gives loop 3 and local 0;
    // this makes it loop 2 and local 2, fraction 1, instead of a fresh start.
    if (loopIndex > static_cast<float>(lastLoop)) {
        loopIndex = static_cast<float>(lastLoop);
        local = duration;
    }
    float fraction = local / duration;
    bool odd = static_cast<long long>(loopIndex) % 2 == 1;
    switch (loopType) {
    case LoopType::Restart:
        apply(Evaluate(ease, fraction));
        break;
    case LoopType::Yoyo:
        // Odd loops mirror the fraction before easing, so they retrace the same curve and an even
        // loop count ends on the start value.
        apply(Evaluate(ease, odd ? 1 - fraction : fraction));
        break;
    case LoopType::Incremental:
        // Each finished loop adds a whole step: halfway through loop 2, Linear applies 2.5.
        apply(loopIndex + Evaluate(ease, fraction));
        break;
    }
}

bool Tween::Advance(float seconds) {
    if (killed)
        return false;
    if (hasTarget && !target) {
        killed = true;
        lifetime->alive = false;
        return false;
    }
    if (!playing)
        return true;
    if (GameObject* object = target.Get(); object && !object->ActiveInHierarchy())
        return true;
    if (!backwards && delayLeft > 0) {
        delayLeft -= seconds;
        if (delayLeft > 0)
            return true;
        // Time beyond the delay goes into the motion: with 0.1 s of delay left and a 0.25 s frame,
        // the tween moves 0.15 s.
        seconds = -delayLeft;
        delayLeft = 0;
    }
    CaptureStart();
    float full = Duration(true);
    if (backwards) {
        position -= seconds;
        if (position <= 0) {
            position = 0;
            ApplyAt(0);
            // Reaching the start only stops the tween. It is not completed, calls no callback and
            // is kept even with autoKill, so it can be played forward again.
            playing = false;
            return true;
        }
        ApplyAt(position);
        return true;
    }
    position += seconds;
    if (position >= full) {
        position = full;
        ApplyAt(full);
        playing = false;
        completed = true;
        if (onComplete) {
            auto callback = onComplete; // the callback may replace itself
            callback();
        }
        // Read after the callback, which can therefore still turn autoKill off and keep the tween
        // for a restart.
        if (autoKill) {
            killed = true;
            lifetime->alive = false;
            return false;
        }
        return true;
    }
    ApplyAt(position);
    return true;
}

} // namespace hex::engine
