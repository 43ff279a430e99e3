#include "platform/engine/render/FrameDrawer.h"

#include "platform/engine/render/SceneRenderer.h"

#include <utility>

namespace hex::engine {

bool FrameDrawer::Draw(const Scene& scene, Renderer& renderer) {
    DrawScene(scene, recorded);
    if (redraw)
        renderer.ShowNextFrame();
    const bool whole = redraw || renderer.NeedsRedraw();
    const Rect standIns = renderer.StandInArea();
    if (!whole && standIns.width <= 0 && recorded == drawn)
        return false;
    std::optional<Rect> changed = whole ? std::nullopt : recorded.ChangedArea(drawn, &renderer);
    if (changed && (changed->width <= 0 || changed->height <= 0)) {
        // The lists differ where nothing shows (off the canvas, under an empty clip): the
        // picture stays as it is.
        std::swap(recorded, drawn);
        return false;
    }
    if (changed) {
        lastWhole = !recorded.Replay(renderer, *changed);
    } else {
        recorded.Replay(renderer);
        lastWhole = true;
    }
    std::swap(recorded, drawn);
    redraw = false;
    return renderer.LastFrameShown();
}

} // namespace hex::engine
