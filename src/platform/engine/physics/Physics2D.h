#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/Math.h"

#include <vector>

namespace hex::engine {

class Collider2D;
class Scene;

// Trigger overlaps, once per fixed step: every overlapping pair gets a stay event on both
// sides, a pair that stopped overlapping gets an exit event. Colliders take part while they
// are active and enabled.
class Physics2D {
public:
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    void Step(Scene& scene);
    // Every collider whose shape holds the world point.
    void OverlapPoint(Vector2 world, std::vector<Collider2D*>& out) const;
    int OverlappingPairCount() const { return static_cast<int>(current.size()); }
    // Fixed steps run so far: what moved before a step has had its overlaps seen after it.
    int StepCount() const { return stepCount; }

    static bool Overlaps(const Collider2D& a, const Collider2D& b);

private:
    // A collider's shape in world units, worked out once per step.
    struct Shape {
        Collider2D* collider;
        bool circle;
        Vector2 center;
        float radius;
        Vector2 corners[4];
        Vector2 min, max; // bounds
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Pair& o) const { return a < o.a || (a == o.a && b < o.b); }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct KnownPair {
        Handle<Collider2D> a;
        Handle<Collider2D> b;
    };

    static Shape ShapeOf(Collider2D& collider);
    static bool Overlaps(const Shape& a, const Shape& b);
    static void Send(Collider2D& self, Collider2D& other, bool stay);

    std::vector<Collider2D*> colliders;
    std::vector<Shape> shapes;
    std::vector<Pair> current;
    std::vector<KnownPair> previous;
    std::vector<KnownPair> scratch;
    int stepCount = 0;
};

} // namespace hex::engine
