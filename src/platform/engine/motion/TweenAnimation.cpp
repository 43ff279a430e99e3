/*
 * Turns a component's saved settings into one tween held by the engine's tween manager, then
 * drives that tween on request. Build does the work once: it picks a getter and setter for the
 * animated property, fixes the end values and registers the tween paused. The methods that start
 * playback call Build first, so whichever runs first makes the tween, while Pause and IsPlaying do
 * nothing to an unbuilt one. The tween is reached through a handle that is checked at each use.
 */
#include "platform/engine/motion/TweenAnimation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/ui/Graphic.h"

#include <limits>
#include <memory>

namespace hex::engine {

namespace {

struct Values {
    Vector3 from;
    Vector3 to;
};

} // namespace

// A negative loop count means endless, and 0 counts as one run: duration 2 gives 6 with loops 3
// and 2 with loops 0. The delay is not included.
float TweenAnimation::FullDuration() const {
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops < 1 ? 1 : loops);
}

void TweenAnimation::Build() {
    // An existing tween is kept, so later changes to endValue or duration do not reach it.
    if (tween)
        return;
    Transform& t = GetTransform();
    GameObject& object = GetGameObject();
    auto values = std::make_shared<Values>();
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    switch (kind) {
    case Kind::LocalMove:
    case Kind::LocalPath:
        get = [&t] { return t.LocalPosition(); };
        set = [&t](Vector3 v) { t.SetLocalPosition(v); };
        break;
    case Kind::AnchorPos:
        get = [&object] { return Vector3(object.Rect().anchoredPosition); };
        set = [&object](Vector3 v) { object.Rect().anchoredPosition = v.XY(); };
        break;
    case Kind::Scale:
        get = [&t] { return t.LocalScale(); };
        set = [&t](Vector3 v) { t.SetLocalScale(v); };
        break;
    case Kind::LocalRotate:
        get = [&t] { return Vector3{0, 0, t.LocalRotation()}; };
        set = [&t](Vector3 v) { t.SetLocalRotation(v.z); };
        break;
    case Kind::Fade:
        // A CanvasGroup wins over a Graphic on the same object. With neither, no tween is made and
        // the handle stays empty, which callers allow for.
        if (auto* group = object.GetComponent<CanvasGroup>()) {
            get = [group] { return Vector3{group->alpha, 0, 0}; };
            set = [group](Vector3 v) { group->alpha = v.x; };
        } else if (auto* graphic = object.GetComponent<Graphic>()) {
            get = [graphic] { return Vector3{graphic->color.a, 0, 0}; };
            set = [graphic](Vector3 v) { graphic->color.a = v.x; };
        } else {
            return;
        }
        break;
    }
    Vector3 start = get();
    // With a start of 10 and a relative endValue of 5 the target is 15; isFrom then swaps the
    // ends, so the value runs from 15 to 10.
    Vector3 target = isRelative ? start + endValue : endValue;
    values->from = isFrom ? target : start;
    values->to = isFrom ? start : target;
    std::function<void(float)> apply;
    if (kind == Kind::LocalPath) {
        // The waypoints are read from the component at each step, and the end values above are not
        // used.
        apply = [this, set](float f) {
            if (!path.empty())
                set(Tweening::PathPoint(path, f, pathType));
        };
    } else {
        apply = [values, set](float f) { set(values->from + (values->to - values->from) * f); };
    }
    Tween& made = GetEngine().GetTweens().Create(Handle<GameObject>(&object), duration, nullptr,
                                                 std::move(apply));
    // The same tween is replayed on later requests, so it must survive reaching its end.
    made.SetEase(ease).SetLoops(loops, loopType).SetAutoKill(false);
    made.OnComplete([this] {
        if (onComplete) {
            // A copy is called because the callback may itself call SetOnComplete, which would
            // replace the function while it runs.
            auto callback = onComplete;
            callback();
        }
    });
    made.CaptureStart();
    made.Pause();
    tween = &made;
    if (isFrom)
        made.Goto(0);
}

void TweenAnimation::Start() {
    Build();
}

void TweenAnimation::OnEnable() {
    if (!autoPlay)
        return;
    Build();
    if (Tween* t = tween.Get()) {
        t->SetDelay(delay);
        t->Restart();
    }
}

// The tween's callbacks hold this component and its object, so it must not run on after them.
void TweenAnimation::OnDestroy() {
    if (Tween* t = tween.Get())
        t->Kill();
}

void TweenAnimation::PlayForward() {
    Build();
    if (Tween* t = tween.Get()) {
        // Clears a delay that autoPlay may have set on the same tween.
        t->SetDelay(0);
        t->PlayForward();
    }
}

void TweenAnimation::PlayBackwards() {
    Build();
    if (Tween* t = tween.Get())
        t->PlayBackwards();
}

void TweenAnimation::Restart() {
    Build();
    if (Tween* t = tween.Get()) {
        t->SetDelay(0);
        t->Restart();
    }
}

void TweenAnimation::Pause() {
    if (Tween* t = tween.Get())
        t->Pause();
}

bool TweenAnimation::IsPlaying() const {
    Tween* t = tween.Get();
    return t && t->IsPlaying();
}

} // namespace hex::engine
