/*
 * Turns one walk over the scene into a whole frame of renderer calls, from BeginFrame to EndFrame.
 * Graphics that are disabled or being destroyed are left out.
 */
#include "platform/engine/render/SceneRenderer.h"

#include "platform/engine/scene/SceneWalk.h"

namespace hex::engine {

namespace {
constexpr Color kBackground{0.05f, 0.06f, 0.10f, 1};
}

void DrawScene(const Scene& scene, Renderer& renderer) {
    renderer.BeginFrame(kBackground);
    bool clipped = false;
    Rect currentClip;
    WalkScene(scene, [&](const WalkNode& node) {
        for (const auto& component : node.object.Components()) {
            if (component->GetRole() != Component::Role::Graphic)
                continue;
            auto* graphic = static_cast<Graphic*>(component.get());
            if (!graphic->IsEnabled() || graphic->IsBeingDestroyed())
                continue;
            // The clip is sent only when it changes between drawn graphics; two nodes without one
            // count as equal, whatever their clip fields hold.
            if (node.hasClip != clipped || (node.hasClip && !(node.clip == currentClip))) {
                clipped = node.hasClip;
                currentClip = node.clip;
                renderer.SetClip(clipped ? &currentClip : nullptr);
            }
            graphic->Draw(renderer, node.CanvasQuad(), node.alpha);
        }
    });
    // The frame ends with no clip set.
    if (clipped)
        renderer.SetClip(nullptr);
    renderer.EndFrame();
}

} // namespace hex::engine
