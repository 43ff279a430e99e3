/*
 * Tests colliders against each other in pairs and reports overlaps to the components on both
 * objects. Step gathers the active colliders with Collect, fills current with sorted pairs, sends
 * exits for pairs in previous that ended, then rebuilds previous and sends stays. Handlers run in
 * the middle of this, so activity is checked again before each event. Between steps the pairs are
 * kept as handles, since a collider may be gone by the next one.
 */
#include "platform/engine/Physics2D.h"

#include "platform/engine/Collider2D.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace hex::engine {

namespace {

// Distance from a point to the segment a-b, squared.
float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len = ab.x * ab.x + ab.y * ab.y;
    // t is how far along the segment the nearest point lies, held between the ends; a segment of
    // zero length uses a itself.
    float t = len > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len, 0.0f, 1.0f) : 0;
    Vector2 d = p - (a + ab * t);
    return d.x * d.x + d.y * d.y;
}

bool CircleBox(const CircleCollider2D& circle, const BoxCollider2D& box) {
    Vector2 center = circle.WorldCenter();
    // Needed apart from the edge test: a small circle well inside the box comes near none of its
    // edges.
    if (box.OverlapPoint(center)) return true;
    Vector2 corners[4];
    box.WorldCorners(corners);
    float r = circle.WorldRadius();
    for (int i = 0; i < 4; ++i)
        if (SegmentDistanceSquared(center, corners[i], corners[(i + 1) % 4]) <= r * r) return true;
    return false;
}

// Separating axis test on the normals of a's edges only, so Overlaps calls it both ways round. The
// axis needs no normalising, as both projections scale alike. Boxes that just touch are not
// separated.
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
        if (amax < bmin || bmax < amin) return true;
    }
    return false;
}

} // namespace

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
    auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    auto* ba = dynamic_cast<const BoxCollider2D*>(&a);
    auto* bb = dynamic_cast<const BoxCollider2D*>(&b);
    if (ca && cb) {
        // Touching circles count, as radius 0 on one side still meets a larger circle.
        float r = ca->WorldRadius() + cb->WorldRadius();
        Vector2 d = ca->WorldCenter() - cb->WorldCenter();
        // Compares squares to avoid a root. Radii 3 and 2 overlap at distance 4.9 but not at 5;
        // two circles of radius 0 overlap only at the same point.
        return d.x * d.x + d.y * d.y < r * r || (r == 0 && d.x == 0 && d.y == 0);
    }
    if (ca && bb) return CircleBox(*ca, *bb);
    if (ba && cb) return CircleBox(*cb, *ba);
    if (ba && bb) {
        Vector2 pa[4], pb[4];
        ba->WorldCorners(pa);
        bb->WorldCorners(pb);
        return !Separated(pa, pb) && !Separated(pb, pa);
    }
    return false;
}

void Physics2D::Collect(Scene& scene) {
    colliders.clear();
    scene.FindObjectsOfType(colliders);
    std::erase_if(colliders, [](Collider2D* c) { return !c->IsActiveAndEnabled(); });
}

void Physics2D::Step(Scene& scene) {
    Collect(scene);
    current.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (&a->GetGameObject() == &b->GetGameObject()) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            // The lower address goes first, so a pair looks the same in every step, whatever order
            // the scene lists its colliders in.
            if (Overlaps(*a, *b)) current.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
    }
    // The binary search below relies on this order.
    std::sort(current.begin(), current.end());

    // Exits first, for pairs seen last step and gone now.
    scratch.clear();
    scratch.swap(previous);
    for (KnownPair& known : scratch) {
        Collider2D* a = known.a.Get();
        Collider2D* b = known.b.Get();
        if (a && b && std::binary_search(current.begin(), current.end(), Pair{a, b}) &&
            a->IsActiveAndEnabled() && b->IsActiveAndEnabled())
            continue;
        // The exit needs both colliders, as each is passed to the other's side; if one was
        // destroyed, the remaining one gets no event. A merely disabled one is not told, but its
        // partner is.
        if (a && b) {
            if (a->IsActiveAndEnabled()) Send(*a, *b, false);
            if (b->IsActiveAndEnabled()) Send(*b, *a, false);
        }
    }
    scratch.clear();

    // Recorded before any stay event goes out, so if a handler disables one side, the pair is
    // still known next step and the other side gets its exit.
    for (const Pair& pair : current) {
        previous.push_back({Handle<Collider2D>(pair.a), Handle<Collider2D>(pair.b)});
    }
    for (const Pair& pair : current) {
        // A stay handler may disable the other side; check again before each event.
        if (pair.a->IsActiveAndEnabled() && pair.b->IsActiveAndEnabled()) Send(*pair.a, *pair.b, true);
        if (pair.a->IsActiveAndEnabled() && pair.b->IsActiveAndEnabled()) Send(*pair.b, *pair.a, true);
    }
}

void Physics2D::Send(Collider2D& self, Collider2D& other, bool stay) {
    GameObject& object = self.GetGameObject();
    // Goes by index and reads the size each turn, because a handler may add components and so
    // invalidate iterators.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (stay)
            c.OnTriggerStay(other);
        else
            c.OnTriggerExit(other);
    }
}

// Appends to out without clearing it. It refills the colliders list that Step uses, but Step has
// finished reading that before its first event, so a call from a handler does not disturb it.
void Physics2D::OverlapPoint(Scene& scene, Vector2 world, std::vector<Collider2D*>& out) {
    Collect(scene);
    for (Collider2D* c : colliders)
        if (c->OverlapPoint(world)) out.push_back(c);
}

} // namespace hex::engine
