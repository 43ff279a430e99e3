#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hex::engine {

struct Sprite;

// A quad in canvas units (720 x 1280, y up, origin at the canvas' lower-left corner):
// lower-left, lower-right, upper-right, upper-left.
struct Quad {
    Vector2 p[4];
};

struct TextStyle {
    enum class Align { Left, Center, Right };
    int fontSize = 32;
    bool bold = false;
    Align align = Align::Center;
    bool operator==(const TextStyle&) const = default;
};

// Where the scene is drawn: a window, an offscreen canvas, or nothing in a headless run.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void SetClip(const Rect* canvasClip) = 0; // nullptr: no clip
    virtual void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) = 0;
    virtual void DrawRect(const Quad& quad, Color color) = 0;
    // The text's texture is cached under cacheKey and made again only when text or style change.
    virtual void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                          const Quad& box, Color color) = 0;
    virtual void ForgetText(std::uint64_t cacheKey) = 0;
    virtual void EndFrame() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
};

} // namespace hex::engine
