/*
 * Registers colliders with the engine's physics while they are enabled, and tells where circles
 * and boxes lie in the world and whether they hold a point. The circle compares distances in world
 * units, while the box takes the point back into its own units.
 */
#include "platform/engine/physics/Collider2D.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/scene/GameObject.h"

#include <cmath>

namespace hex::engine {

void Collider2D::OnEnable() {
    GetEngine().GetPhysics().Add(*this);
}

void Collider2D::OnDisable() {
    GetEngine().GetPhysics().Remove(*this);
}

Vector2 CircleCollider2D::WorldCenter() const {
    return GetTransform().TransformPoint(offset);
}

float CircleCollider2D::WorldRadius() const {
    Vector3 s = GetTransform().LossyScale();
    // A mirrored object has a negative scale, which must not make the radius negative.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    // Strictly inside, as for overlaps: a circle of radius 0 holds no point.
    return (world - WorldCenter()).Length() < WorldRadius();
}

void BoxCollider2D::WorldCorners(Vector2 (&corners)[4]) const {
    Affine2 m = GetTransform().LocalToWorld();
    float hx = size.x / 2, hy = size.y / 2;
    corners[0] = m.Apply({offset.x - hx, offset.y - hy});
    corners[1] = m.Apply({offset.x + hx, offset.y - hy});
    corners[2] = m.Apply({offset.x + hx, offset.y + hy});
    corners[3] = m.Apply({offset.x - hx, offset.y + hy});
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Undoing the transform leaves an upright box, whatever the object's rotation. Points on the
    // edge count as inside.
    Vector2 local = GetTransform().LocalToWorld().Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

} // namespace hex::engine
