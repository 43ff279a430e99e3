#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/Math.h"

namespace hex::engine {

// A trigger shape in world space. Sizes are in the collider's own units and scale with its
// object's world scale. Overlaps are reported to every component of both objects once per
// fixed step (OnTriggerStay) and when they end (OnTriggerExit).
class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = true;

    // The shape in world units.
    virtual bool OverlapPoint(Vector2 world) const = 0;

protected:
    Collider2D() : Component(Role::Collider) {}
    Collider2D(const Collider2D&) = default;
    void OnEnable() override;
    void OnDisable() override;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

    Vector2 WorldCenter() const;
    // Scaled by the larger of the object's two world scales.
    float WorldRadius() const;
    bool OverlapPoint(Vector2 world) const override;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

    // Corners in world units: lower-left, lower-right, upper-right, upper-left.
    void WorldCorners(Vector2 (&corners)[4]) const;
    bool OverlapPoint(Vector2 world) const override;
};

} // namespace hex::engine
