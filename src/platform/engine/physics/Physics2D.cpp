/*
 * Keeps a list of colliders and, once per step, turns the overlaps between their shapes into stay
 * and exit events. Step freezes the active colliders as world-space shapes, tests their pairs and
 * sorts the hits in `current`. It then looks up last step's pairs there to send exits, and only
 * after that sends stays. Pairs carried to the next step are held as handles, since a collider may
 * be gone by then.
 */
#include "platform/engine/physics/Physics2D.h"

#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace hex::engine {

namespace {

// Projects p onto the segment and clamps to its ends. With a (0,0), b (4,0) and p (6,1), t is
// 24/16 clamped to 1, so the nearest point is b and the result 4 + 1 = 5. A segment of no length
// measures to a.
float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len = ab.x * ab.x + ab.y * ab.y;
    float t = len > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len, 0.0f, 1.0f) : 0;
    Vector2 d = p - (a + ab * t);
    return d.x * d.x + d.y * d.y;
}

// Tries only the normals of a's edges, so a full test needs a second call with the quads swapped.
// The axis is not normalised: both projections stretch alike, so comparing them still holds. Quads
// that just touch are not separated.
bool Separated(const Vector2 (&a)[4], const Vector2 (&b)[4]) {
    for (int i = 0; i < 4; ++i) {
        Vector2 edge = a[(i + 1) % 4] - a[i];
        Vector2 axis{-edge.y, edge.x};
        float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            float pa = a[k].x * axis.x + a[k].y * axis.y;
            float pb = b[k].x * axis.x + b[k].y * axis.y;
            amin = std::min(amin, pa);
            amax = std::max(amax, pa);
            bmin = std::min(bmin, pb);
            bmax = std::max(bmax, pb);
        }
        if (amax < bmin || bmax < amin)
            return true;
    }
    return false;
}

} // namespace

void Physics2D::Add(Collider2D& collider) {
    // A collider listed twice would have its overlaps with others reported twice.
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end())
        colliders.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders, &collider);
}

Physics2D::Shape Physics2D::ShapeOf(Collider2D& collider) {
    Shape s{&collider, false, {}, 0, {}, {}, {}};
    Affine2 m = collider.GetTransform().LocalToWorld();
    if (auto* circle = dynamic_cast<CircleCollider2D*>(&collider)) {
        s.circle = true;
        s.center = m.Apply(circle->offset);
        Vector3 scale = collider.GetTransform().LossyScale();
        s.radius = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        s.min = s.center - Vector2{s.radius, s.radius};
        s.max = s.center + Vector2{s.radius, s.radius};
        return s;
    }
    // Whatever is not a circle is taken as a box unchecked, so a new collider type needs its own
    // branch above.
    auto& box = static_cast<BoxCollider2D&>(collider);
    float hx = box.size.x / 2, hy = box.size.y / 2;
    Vector2 o = box.offset;
    s.corners[0] = m.Apply({o.x - hx, o.y - hy});
    s.corners[1] = m.Apply({o.x + hx, o.y - hy});
    s.corners[2] = m.Apply({o.x + hx, o.y + hy});
    s.corners[3] = m.Apply({o.x - hx, o.y + hy});
    // Starts from a real corner; starting from zero would stretch the bounds to the origin.
    s.min = s.max = s.corners[0];
    for (const Vector2& c : s.corners) {
        s.min = {std::min(s.min.x, c.x), std::min(s.min.y, c.y)};
        s.max = {std::max(s.max.x, c.x), std::max(s.max.y, c.y)};
    }
    return s;
}

bool Physics2D::Overlaps(const Shape& a, const Shape& b) {
    if (a.circle && b.circle) {
        // Circles touch when their centres are closer than the sum of the radii.
        float r = a.radius + b.radius;
        Vector2 d = a.center - b.center;
        return d.x * d.x + d.y * d.y < r * r;
    }
    // Cheap rejection by bounds before the exact tests.
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y)
        return false;
    if (!a.circle && !b.circle)
        return !Separated(a.corners, b.corners) && !Separated(b.corners, a.corners);
    const Shape& circle = a.circle ? a : b;
    const Shape& box = a.circle ? b : a;
    // A small circle deep in a box touches no edge: radius 1 in the middle of a 10 by 10 box is 5
    // away from each side.
    if (InsideConvexQuad(box.corners, circle.center))
        return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentDistanceSquared(circle.center, box.corners[i], box.corners[(i + 1) % 4]) <=
            circle.radius * circle.radius)
            return true;
    return false;
}

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
    return Overlaps(ShapeOf(const_cast<Collider2D&>(a)), ShapeOf(const_cast<Collider2D&>(b)));
}

void Physics2D::Step(Scene&) {
    ++stepCount;
    shapes.clear();
    // Shapes are taken before any handler runs, so what a handler moves counts from the next step.
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled())
            shapes.push_back(ShapeOf(*c));
    current.clear();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            Collider2D* a = shapes[i].collider;
            Collider2D* b = shapes[j].collider;
            if (!a->isTrigger && !b->isTrigger)
                continue;
            if (&a->GetGameObject() == &b->GetGameObject())
                continue;
            // The lower address goes first, so the same two colliders make an equal pair whatever
            // their order in the list.
            if (Overlaps(shapes[i], shapes[j]))
                current.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
    }
    // The binary search below needs this order.
    std::sort(current.begin(), current.end());

    // Exits for pairs seen in the last step that are gone now.
    scratch.clear();
    // Empties `previous` for refilling while the old pairs are walked in `scratch`.
    scratch.swap(previous);
    for (KnownPair& known : scratch) {
        Collider2D* a = known.a.Get();
        Collider2D* b = known.b.Get();
        if (!a || !b)
            continue;
        bool still =
            std::binary_search(current.begin(), current.end(), a < b ? Pair{a, b} : Pair{b, a});
        if (still)
            continue;
        // A collider disabled since the last step is missing from `current`, so its partner gets
        // the exit and it gets none itself.
        if (a->IsActiveAndEnabled())
            Send(*a, *b, false);
        if (b->IsActiveAndEnabled())
            Send(*b, *a, false);
    }
    scratch.clear();

    // Stored before the stay events: if a handler disables one side now, the other still gets its
    // exit next step.
    for (const Pair& pair : current)
        previous.push_back({Handle<Collider2D>(pair.a), Handle<Collider2D>(pair.b)});
    for (const Pair& pair : current) {
        // A handler may disable either side; check before each event.
        if (pair.a->IsActiveAndEnabled() && pair.b->IsActiveAndEnabled())
            Send(*pair.a, *pair.b, true);
        if (pair.a->IsActiveAndEnabled() && pair.b->IsActiveAndEnabled())
            Send(*pair.b, *pair.a, true);
    }
}

void Physics2D::Send(Collider2D& self, Collider2D& other, bool stay) {
    GameObject& object = self.GetGameObject();
    // The list is fetched again on each pass because a handler may change it, which could
    // invalidate an iterator.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (!c.IsActiveAndEnabled())
            continue;
        if (stay)
            c.OnTriggerStay(other);
        else
            c.OnTriggerExit(other);
    }
}

// Appends to `out` without clearing it.
void Physics2D::OverlapPoint(Vector2 world, std::vector<Collider2D*>& out) const {
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && c->OverlapPoint(world))
            out.push_back(c);
}

} // namespace hex::engine
