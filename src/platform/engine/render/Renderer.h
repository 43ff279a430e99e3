#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/render/TextStyle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hex::engine {

struct Sprite;

// A quad in canvas units (720 x 1280, y up, origin at the canvas' lower-left corner): the
// image's lower-left, lower-right, upper-right and upper-left corners, so rotation and
// mirroring travel with the corners.
struct Quad {
    Vector2 p[4];
    bool operator==(const Quad&) const = default;
};

// The corners of a local rectangle carried into the canvas by a transform.
inline Quad MakeQuad(const Rect& local, const Affine2& toCanvas) {
    return {{toCanvas.Apply({local.x, local.y}), toCanvas.Apply({local.XMax(), local.y}),
             toCanvas.Apply({local.XMax(), local.YMax()}),
             toCanvas.Apply({local.x, local.YMax()})}};
}

// Work done by a renderer so far; tests and benchmarks check that its caches hold.
struct RenderStats {
    int spriteRasterisations = 0; // SVG rasterisations and PNG decodes
    int textRenders = 0;          // text textures made
    int drawnQuads = 0;
    std::size_t spriteBytes = 0; // sprite pixels held for reuse now
};

// Where the scene is drawn: a window, an offscreen canvas, or nothing in a headless run.
// Calls between BeginFrame and EndFrame draw in order, the later on top.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    // Starts a frame that redraws only `area` (canvas units) over the last picture, which the
    // renderer keeps; the calls up to EndFrame draw there alone (the renderer cuts every
    // clip to it, so the calls are the whole frame's). False, with nothing begun, for a
    // renderer that keeps no picture (a window on a GPU): draw the whole frame then.
    virtual bool BeginArea(Color /*clear*/, const Rect& /*area*/) { return false; }
    virtual void SetClip(const Rect* canvasClip) = 0; // nullptr: no clip
    virtual void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) = 0;
    virtual void DrawRect(const Quad& quad, Color color) = 0; // solid fill
    // The text's texture is cached under cacheKey and made again only when text or style change.
    virtual void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                          const Quad& box, Color color) = 0;
    virtual void ForgetText(std::uint64_t cacheKey) = 0; // the element is gone
    // Where the text last drawn under cacheKey, as `text` in `box`, reached (canvas units);
    // nullopt when the renderer does not know. A text's reach is known only once it is laid
    // out, and it may overflow its box.
    virtual std::optional<Rect> TextReach(std::uint64_t /*cacheKey*/, std::string_view /*text*/,
                                          const Quad& /*box*/) const {
        return std::nullopt;
    }
    virtual void EndFrame() = 0; // present (window) or keep (offscreen)
    // False when the frame just ended came out pixel for pixel as the picture already on
    // screen (a tween's last steps within a pixel), so nothing was presented.
    virtual bool LastFrameShown() const { return true; }
    // The next frame goes to the screen even if it changes no pixel (the renderer was just
    // given to the engine).
    virtual void ShowNextFrame() {}
    virtual bool SaveScreenshot(const std::string& pngPath) = 0; // the canvas, 720 x 1280 pixels

    // True when the last picture must be drawn again whole even if the scene did not change:
    // the window was uncovered or resized.
    virtual bool NeedsRedraw() const { return false; }
    // Where the last frame drew sprites from another size's pixels (canvas units; empty:
    // nowhere). The next frame draws there again, changed or not.
    virtual Rect StandInArea() const { return {}; }

    virtual RenderStats Stats() const { return {}; }
    // A hash of the picture last presented, for finding frames that showed nothing new;
    // none where the picture cannot be read back cheaply (a GPU).
    virtual std::optional<std::uint64_t> PictureHash() const { return std::nullopt; }
};

} // namespace hex::engine
