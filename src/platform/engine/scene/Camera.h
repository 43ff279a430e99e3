#pragma once

#include "platform/engine/Math.h"

namespace hex::engine {

// The 720 x 1280 canvas fitted into the window (letterboxed, centred) and the orthographic
// camera over it: world units are canvas units / 100 with the world origin at the canvas
// centre. Screen coordinates are window pixels with the origin at the lower-left corner.
class Camera {
public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;
    static constexpr float kCanvasUnitsPerWorldUnit = 100;

    void SetWindowSize(Vector2 pixels);
    Vector2 WindowSize() const { return window; }
    float Scale() const { return scale; }
    Vector2 Offset() const { return offset; }

    Vector2 ScreenToCanvas(Vector2 screen) const { return (screen - offset) / scale; }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scale + offset; }
    static Vector2 WorldToCanvas(Vector2 world) {
        return world * kCanvasUnitsPerWorldUnit + Vector2{kCanvasWidth / 2, kCanvasHeight / 2};
    }
    static Vector2 CanvasToWorld(Vector2 canvas) {
        return (canvas - Vector2{kCanvasWidth / 2, kCanvasHeight / 2}) / kCanvasUnitsPerWorldUnit;
    }
    Vector3 ScreenToWorldPoint(Vector3 screen) const {
        Vector2 w = CanvasToWorld(ScreenToCanvas(screen.XY()));
        return {w.x, w.y, screen.z};
    }
    Vector2 WorldToScreenPoint(Vector2 world) const { return CanvasToScreen(WorldToCanvas(world)); }

private:
    Vector2 window{kCanvasWidth, kCanvasHeight};
    float scale = 1;
    Vector2 offset;
};

inline void Camera::SetWindowSize(Vector2 pixels) {
    window = pixels;
    scale = std::min(pixels.x / kCanvasWidth, pixels.y / kCanvasHeight);
    if (scale <= 0)
        scale = 1;
    offset = {(pixels.x - kCanvasWidth * scale) / 2, (pixels.y - kCanvasHeight * scale) / 2};
}

} // namespace hex::engine
