#pragma once

#include "platform/engine/CanvasSize.h"
#include "platform/engine/Math.h"

namespace hex::engine {

// Where the 720 x 1280 canvas sits in a window: scaled to fit, centred, bars around it.
// Screen coordinates are window pixels with the origin at the bottom-left.
class Letterbox {
public:
    explicit Letterbox(Vector2 windowPixels);

    float Scale() const { return scale; }     // window pixels per canvas unit
    Vector2 Offset() const { return offset; } // canvas (0, 0) on the screen
    Vector2 WindowSize() const { return window; }

    Vector2 ScreenToCanvas(Vector2 screen) const { return (screen - offset) / scale; }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scale + offset; }

    // The canvas area on screen, snapped to whole pixels (what the window backend draws).
    Rect PixelRect() const;

private:
    Vector2 window;
    float scale;
    Vector2 offset;
};

} // namespace hex::engine
