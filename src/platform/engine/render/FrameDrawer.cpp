#include "platform/engine/render/FrameDrawer.h"

#include "platform/engine/render/SceneRenderer.h"

#include <utility>

namespace hex::engine {

bool FrameDrawer::Draw(const Scene& scene, Renderer& renderer) {
    DrawScene(scene, recorded);
    if (!redraw && !renderer.NeedsRedraw() && recorded == drawn)
        return false;
    recorded.Replay(renderer);
    std::swap(recorded, drawn);
    redraw = false;
    return true;
}

} // namespace hex::engine
