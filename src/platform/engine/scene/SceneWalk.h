/*
 * Walks the active hierarchy and gives a visitor each object's world transform, resolved rectangle
 * and inherited alpha, clipping and pointer blocking. These values are handed down the recursion,
 * so no object has to climb back to its root. Parents are visited before their children, and what
 * the visitor writes to a node's alpha, blocking or clip is inherited below it.
 */
#pragma once

#include "platform/engine/scene/Camera.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Scene.h"

namespace hex::engine {

// What the walk knows about an object: where its rectangle lies and what its ancestors
// impose on it (alpha, clipping, pointer blocking).
struct WalkNode {
    GameObject& object;
    Affine2 localToWorld;
    Vector2 size;  // its rectangle's size; zero for a plain transform
    Vector2 pivot; // its rectangle's pivot
    float alpha;
    bool blocksRaycasts;
    bool hasClip;
    Rect clip; // canvas units, valid when hasClip

    // The rectangle's corners in canvas units.
    Quad CanvasQuad() const {
        // The pivot is the local origin. A 100 by 40 rectangle with a centred pivot spans -50 to
        // 50 and -20 to 20.
        float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
        float x1 = x0 + size.x, y1 = y0 + size.y;
        return {{Camera::WorldToCanvas(localToWorld.Apply({x0, y0})),
                 Camera::WorldToCanvas(localToWorld.Apply({x1, y0})),
                 Camera::WorldToCanvas(localToWorld.Apply({x1, y1})),
                 Camera::WorldToCanvas(localToWorld.Apply({x0, y1}))}};
    }
};

namespace detail {

inline Rect Bounds(const Quad& q) {
    float x0 = q.p[0].x, x1 = q.p[0].x, y0 = q.p[0].y, y1 = q.p[0].y;
    for (const Vector2& p : q.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

template <class Visit>
void WalkFrom(Transform& t, const Affine2& parentWorld, Vector2 parentSize, Vector2 parentPivot,
              float alpha, bool blocks, bool hasClip, const Rect& clip, Visit& visit) {
    GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy())
        return;
    // A plain transform keeps these defaults, and a rectangle below it is then laid out against
    // zero size and a centred pivot, as ParentSize and ParentPivot also report.
    Vector2 size, pivot{0.5f, 0.5f};
    Vector3 local;
    if (RectTransform* rect = t.AsRect()) {
        size = rect->SizeIn(parentSize);
        pivot = rect->pivot;
        local = Vector3(rect->PivotPositionIn(parentSize, parentPivot));
    } else {
        local = t.LocalPosition();
    }
    const Vector3 scale = t.LocalScale();
    const DisplayPose& shown = t.GetDisplayPose();
    // The display pose enters here and not in Transform::LocalMatrix, so it shifts what is walked
    // without changing the logical position.
    Affine2 world = parentWorld * Affine2::Trs(local.XY() + shown.offset,
                                               t.LocalRotation() + shown.rotation,
                                               scale.XY() * shown.scale);
    bool masks = false;
    for (const auto& c : object.Components()) {
        if (c->GetRole() == Component::Role::CanvasGroup && c->IsEnabled()) {
            auto& group = static_cast<const CanvasGroup&>(*c);
            // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. `alpha` is this call's own
            // copy, so siblings are unaffected.
            alpha *= group.alpha;
            blocks = blocks && group.blocksRaycasts;
        } else if (c->GetRole() == Component::Role::RectMask && c->IsEnabled()) {
            masks = true;
        }
    }
    WalkNode node{object, world, size, pivot, alpha, blocks, hasClip, clip};
    if (masks) {
        // The clip is an axis-aligned box, so a rotated mask clips to its bounds. It is set before
        // the visit and therefore applies to the masking object as well.
        Rect bounds = Bounds(node.CanvasQuad());
        node.clip = hasClip ? clip.Intersect(bounds) : bounds;
        node.hasClip = true;
    }
    visit(node);
    for (std::size_t i = 0; i < t.Children().size(); ++i)
        WalkFrom(*t.Children()[i], world, size, pivot, node.alpha, node.blocksRaycasts,
                 node.hasClip, node.clip, visit);
}

} // namespace detail

// Visits every active object depth-first in drawing order (first sibling first).
template <class Visit> void WalkScene(const Scene& scene, Visit&& visit) {
    // The starting values match what a parentless RectTransform sees: zero parent size and a
    // centred pivot.
    for (std::size_t i = 0; i < scene.Roots().size(); ++i)
        detail::WalkFrom(*scene.Roots()[i], Affine2{}, Vector2{}, Vector2{0.5f, 0.5f}, 1.0f, true,
                         false, Rect{}, visit);
}

} // namespace hex::engine
