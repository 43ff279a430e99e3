#include "platform/engine/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace hex::engine {

namespace {
// A minimised window has no area; map as if it had one pixel so nothing divides by zero.
constexpr float kMinScale = 1.0f / 1280.0f;
} // namespace

Letterbox::Letterbox(Vector2 windowPixels)
    : window(windowPixels), scale(std::max(kMinScale, std::min(windowPixels.x / kCanvasSize.x,
                                                               windowPixels.y / kCanvasSize.y))),
      offset((windowPixels - kCanvasSize * scale) / 2) {}

Rect Letterbox::PixelRect() const {
    float width = std::max(1.0f, std::round(kCanvasSize.x * scale));
    float height = std::max(1.0f, std::round(kCanvasSize.y * scale));
    return {std::round((window.x - width) / 2), std::round((window.y - height) / 2), width, height};
}

} // namespace hex::engine
