#pragma once

#include "platform/engine/render/DrawList.h"

namespace hex::engine {

class Scene;

// Draws a frame only when its picture differs from the one last drawn: the scene is recorded
// into a draw list each frame and replayed into the renderer when the two lists differ, when
// the renderer asks for it, or when a redraw was requested.
class FrameDrawer {
public:
    // True when the frame was drawn.
    bool Draw(const Scene& scene, Renderer& renderer);
    // The next Draw draws, changed or not (a new renderer, a screenshot taken from it).
    void RequestRedraw() { redraw = true; }

    // The picture last drawn.
    const DrawList& LastDrawn() const { return drawn; }
    // Whether the last frame drawn was drawn whole, not just its changed area.
    bool LastWhole() const { return lastWhole; }

private:
    DrawList recorded;
    DrawList drawn;
    bool redraw = true;
    bool lastWhole = true;
};

} // namespace hex::engine
