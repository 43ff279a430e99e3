#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <vector>

namespace hex::engine {

class Collider2D;
class Scene;

// Trigger overlaps, once per fixed step: every overlapping pair gets a stay event on both
// sides, a pair that stopped overlapping gets an exit event.
class Physics2D {
public:
    void Step(Scene& scene);
    // The topmost-last list of colliders under a world point.
    void OverlapPoint(Scene& scene, Vector2 world, std::vector<Collider2D*>& out);
    int OverlappingPairCount() const { return static_cast<int>(current.size()); }

    static bool Overlaps(const Collider2D& a, const Collider2D& b);

private:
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

    void Collect(Scene& scene);
    static void Send(Collider2D& self, Collider2D& other, bool stay);

    std::vector<Collider2D*> colliders;
    std::vector<Pair> current;
    std::vector<KnownPair> previous;
    std::vector<KnownPair> scratch;
};

} // namespace hex::engine
