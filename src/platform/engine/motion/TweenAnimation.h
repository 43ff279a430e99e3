#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/motion/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/motion/Tween.h"
#include "platform/engine/motion/Tweening.h"

#include <functional>
#include <vector>

namespace hex::engine {

// A tween set up in a layout: what it animates, to where, how long, how often. It is made
// before the component's first frame, or at the first play if that comes sooner, and takes
// its start values then; it plays forwards or backwards on request, and with autoPlay it
// restarts each time it is enabled.
//
// Its delay is for whoever sequences it: PlayForward and PlayBackwards start at once, and
// only autoPlay waits the delay.
class TweenAnimation : public Cloneable<TweenAnimation> {
public:
    enum class Kind { LocalMove, AnchorPos, Scale, LocalRotate, Fade, LocalPath };

    Kind kind = Kind::LocalMove;
    Vector3 endValue;
    bool isRelative = false; // endValue is added to the start value
    bool isFrom = false;     // plays from endValue to the start value
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = false;
    std::vector<Vector3> path; // LocalPath waypoints, local units
    PathType pathType = PathType::CatmullRom;

    TweenAnimation() = default;
    // A copy has the settings; it makes its own tween when it wakes.
    TweenAnimation(const TweenAnimation& other)
        : Cloneable<TweenAnimation>(other), kind(other.kind), endValue(other.endValue),
          isRelative(other.isRelative), isFrom(other.isFrom), duration(other.duration),
          delay(other.delay), ease(other.ease), loops(other.loops), loopType(other.loopType),
          autoPlay(other.autoPlay), path(other.path), pathType(other.pathType) {}

    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Pause();
    bool IsPlaying() const;
    // Loop count, duration with loops, delay: what a sequence needs to wait.
    int Loops() const { return loops; }
    float FullDuration() const;
    float Delay() const { return delay; }
    Tween* GetTween() const { return tween.Get(); }
    // Called each time the tween reaches its end going forwards.
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Build();

    Handle<Tween> tween;
    std::function<void()> onComplete;
};

} // namespace hex::engine
