#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/motion/Tween.h"

#include <functional>
#include <vector>

namespace hex::engine {

class Graphic;
class CanvasGroup;
class RectTransform;
class Transform;

enum class PathType { Linear, CatmullRom };

// Ready-made tweens of transforms and colours, in the target's engine. Each starts from
// the value the target has when the tween first runs.
namespace Tweening {
Tween& LocalMove(Transform& target, Vector3 to, float duration);
Tween& LocalMoveX(Transform& target, float to, float duration);
Tween& LocalMoveY(Transform& target, float to, float duration);
Tween& Move(Transform& target, Vector3 worldTo, float duration);
Tween& AnchorPos(RectTransform& target, Vector2 to, float duration);
Tween& Scale(Transform& target, Vector3 to, float duration);
Tween& LocalRotate(Transform& target, float degrees, float duration);
Tween& LocalPath(Transform& target, std::vector<Vector3> points, float duration, PathType type);
Tween& Fade(Graphic& target, float alpha, float duration);
Tween& Fade(CanvasGroup& target, float alpha, float duration);
Tween& Value(GameObject& owner, float from, float to, float duration,
             std::function<void(float)> setter);

// A point on a path of waypoints at fraction t (0..1), by segment length.
Vector3 PathPoint(const std::vector<Vector3>& points, float t, PathType type);
} // namespace Tweening

} // namespace hex::engine
