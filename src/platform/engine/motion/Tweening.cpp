/*
 * Builds tweens for common properties and works out points along a waypoint path. Most builders
 * hand a getter and a setter to Between, which registers a tween with the manager of the target's
 * engine and blends linearly from the starting value. LocalPath and Value read no start value,
 * because their arguments already give the whole course. The closures refer to the target
 * directly, so they may run only while it exists.
 */
#include "platform/engine/motion/Tweening.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Graphic.h"

#include <cmath>
#include <memory>

namespace hex::engine {

namespace {

TweenManager& TweensOf(GameObject& object) {
    return object.GetScene().GetEngine().GetTweens();
}

// Tweens a value read and written through two functions, from where it is at the start.
template <class T, class Get, class Set>
Tween& Between(GameObject& owner, T to, float duration, Get get, Set set) {
    // Shared by both closures: the first stores the start value and the second reads it, so the
    // begin function has to run before any step. From 2 to 10, a fraction of 0.25 sets 4.
    auto from = std::make_shared<T>();
    return TweensOf(owner).Create(
        Handle<GameObject>(&owner), duration, [from, get] { *from = get(); },
        [from, to, set](float f) { set(*from + (to - *from) * f); });
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it. Evenly spaced
// values 0, 1, 2, 3 give 1.5 at t = 0.5.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                       (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y),
            axis(p0.z, p1.z, p2.z, p3.z)};
}

float Distance(Vector3 a, Vector3 b) {
    Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

namespace Tweening {

Tween& LocalMove(Transform& target, Vector3 to, float duration) {
    return Between(
        target.GetGameObject(), to, duration, [&target] { return target.LocalPosition(); },
        [&target](Vector3 v) { target.SetLocalPosition(v); });
}

Tween& LocalMoveX(Transform& target, float to, float duration) {
    return Between(
        target.GetGameObject(), to, duration, [&target] { return target.LocalPosition().x; },
        [&target](float v) {
            // The other axes are read afresh at each step, so an X and a Y tween can run on one
            // transform together.
            Vector3 p = target.LocalPosition();
            target.SetLocalPosition({v, p.y, p.z});
        });
}

Tween& LocalMoveY(Transform& target, float to, float duration) {
    return Between(
        target.GetGameObject(), to, duration, [&target] { return target.LocalPosition().y; },
        [&target](float v) {
            Vector3 p = target.LocalPosition();
            target.SetLocalPosition({p.x, v, p.z});
        });
}

Tween& Move(Transform& target, Vector3 worldTo, float duration) {
    return Between(
        target.GetGameObject(), worldTo, duration, [&target] { return target.Position(); },
        [&target](Vector3 v) { target.SetPosition(v); });
}

Tween& AnchorPos(RectTransform& target, Vector2 to, float duration) {
    return Between(
        target.GetGameObject(), to, duration, [&target] { return target.anchoredPosition; },
        [&target](Vector2 v) { target.anchoredPosition = v; });
}

Tween& Scale(Transform& target, Vector3 to, float duration) {
    return Between(
        target.GetGameObject(), to, duration, [&target] { return target.LocalScale(); },
        [&target](Vector3 v) { target.SetLocalScale(v); });
}

// Degrees are blended as plain numbers, not by the shortest turn: from 350 to 10 the angle passes
// through 180.
Tween& LocalRotate(Transform& target, float degrees, float duration) {
    return Between(
        target.GetGameObject(), degrees, duration, [&target] { return target.LocalRotation(); },
        [&target](float v) { target.SetLocalRotation(v); });
}

Tween& LocalPath(Transform& target, std::vector<Vector3> points, float duration, PathType type) {
    return TweensOf(target.GetGameObject())
        .Create(Handle<GameObject>(&target.GetGameObject()), duration, nullptr,
                [&target, points = std::move(points), type](float f) {
                    if (!points.empty())
                        target.SetLocalPosition(PathPoint(points, f, type));
                });
}

Tween& Fade(Graphic& target, float alpha, float duration) {
    return Between(
        target.GetGameObject(), alpha, duration, [&target] { return target.color.a; },
        [&target](float v) { target.color.a = v; });
}

Tween& Fade(CanvasGroup& target, float alpha, float duration) {
    return Between(
        target.GetGameObject(), alpha, duration, [&target] { return target.alpha; },
        [&target](float v) { target.alpha = v; });
}

Tween& Value(GameObject& owner, float from, float to, float duration,
             std::function<void(float)> setter) {
    return TweensOf(owner).Create(
        Handle<GameObject>(&owner), duration, nullptr,
        [from, to, setter = std::move(setter)](float f) { setter(from + (to - from) * f); });
}

// Needs at least one point, as size() - 1 would wrap round on an empty list; the callers here and
// in TweenAnimation check that first.
Vector3 PathPoint(const std::vector<Vector3>& points, float t, PathType type) {
    if (points.size() == 1)
        return points[0];
    std::size_t segments = points.size() - 1;
    float total = 0;
    for (std::size_t i = 0; i < segments; ++i)
        total += Distance(points[i], points[i + 1]);
    // With points at x = 0, 3 and 4 the total is 4, so t = 0.9 gives 3.6: past the first segment
    // of 3 and 0.6 into the second.
    float along = t * total;
    std::size_t i = 0;
    float local = 0;
    // All the points coincide, so there is no length to divide the path by.
    if (total <= 0) {
        return points.back();
    }
    // Walk segments by length so the speed is even along the path.
    for (; i < segments; ++i) {
        float length = Distance(points[i], points[i + 1]);
        // The last segment takes whatever is left, so rounding or a t above 1 cannot run past the
        // final point.
        if (along <= length || i + 1 == segments) {
            local = length > 0 ? along / length : 1;
            break;
        }
        along -= length;
    }
    // An excess over 1 is kept only when t itself is above 1, which lets an overshooting ease go
    // beyond the end while rounding errors are cut off.
    local = local < 0 ? 0 : (local > 1 && t <= 1 ? 1 : local);
    if (type == PathType::Linear)
        return Lerp(points[i], points[i + 1], local);
    // The first and last segments lack an outer neighbour, so one is mirrored across the end
    // point: points 0 and 3 give -3 before the start.
    Vector3 p0 = i == 0 ? points[0] * 2 - points[1] * 1 : points[i - 1];
    Vector3 p3 = i + 2 < points.size() ? points[i + 2] : points[i + 1] * 2 - points[i] * 1;
    return CatmullRom(p0, points[i], points[i + 1], p3, local);
}

} // namespace Tweening

} // namespace hex::engine
