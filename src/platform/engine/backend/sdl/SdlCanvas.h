#pragma once

// Backend header: included by the engine's SDL sources only, never by game code.

#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/backend/sdl/SpritePixelCache.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hex::engine {

// The renderer draws texts with the faces of the shared font library.
struct SdlFontAccess {
    static TTF_Font* Face(bool bold, int pixelSize);
};

// Sprite, rectangle and text drawing shared by the offscreen and the window renderers.
// A subclass picks the target (a surface, or the letterboxed part of the window),
// calls BeginCanvas each frame and presents or keeps the result.
class SdlCanvas : public Renderer {
public:
    static constexpr int kMaxRasterSize = 4096; // longest side of a rasterised sprite
    // A draw fainter than this (alpha) whose SVG has no pixels at its size yet, in memory or
    // kept on disk, shows a coarse rasterisation for one frame and gets its exact pixels as the
    // next frame starts: a screen's fade-in starts this faint, and so little alpha hides the
    // difference. The first frame of a start waits on none of the exact rasterisations.
    static constexpr float kFaintAlpha = 0.25f;
    // Coarse is half of each side; a quarter for a sprite longer than kCoarseQuarterFrom,
    // whose time goes into its pixels (a small one's goes into reading its SVG).
    static constexpr int kCoarseQuarterFrom = 256;

    // Takes ownership of the SDL renderer. Sprite pixels are kept for reuse up to
    // `spriteMemory` bytes; beyond it the least recently drawn go first.
    SdlCanvas(SDL_Renderer* renderer, SpriteLibrary& sprites,
              std::size_t spriteMemory = kSpriteMemory);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void SetClip(const Rect* canvasClip) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override;
    void DrawRect(const Quad& quad, Color color) override;
    void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                  const Quad& box, Color color) override;
    void ForgetText(std::uint64_t cacheKey) override;
    std::optional<Rect> TextReach(std::uint64_t cacheKey, std::string_view text,
                                  const Quad& box) const override;
    Rect StandInArea() const override { return standInArea; }
    RenderStats Stats() const override;
    // A sprite's pixels at this size (ARGB, the caller frees them), from the kept pixels when
    // there are some; none when it cannot be drawn.
    SDL_Surface* SpritePixels(const Sprite& sprite, int width, int height);

protected:
    // Starts a frame on the current target (viewport): the canvas covers widthPx x heightPx.
    void BeginCanvas(int widthPx, int heightPx, Color clear);
    // Starts a frame that redraws only `area` (canvas units) over the picture on the target:
    // every clip up to the next frame is cut to it. Answers the area's pixels on the target
    // (empty when none of it shows).
    SDL_Rect BeginCanvasArea(int widthPx, int heightPx, Color clear, const Rect& area);
    // Called by BeginCanvasArea with the area's pixels on the target (viewport) just before
    // it fills them.
    virtual void BeforeAreaFill(const SDL_Rect& /*pixels*/) {}
    // While the size a sprite is drawn at keeps changing (a scale tween, a window being
    // resized), draw it from the nearest size already rasterised and rasterise once the size
    // holds for a second frame; StandInArea asks for that frame. Off: every size is exact.
    void SetStandIns(bool on) { standIns = on; }
    // Keeps large sprites' pixels in this folder between runs (nullptr: not kept).
    void SetPixelCache(std::unique_ptr<SpritePixelCache> cache) { pixelCache = std::move(cache); }
    // Textures are gone with the device (a reset) or before the renderer goes.
    void ReleaseTextures();
    // Destroys the textures and the SDL renderer; a subclass calls it before it frees
    // the window or surface the renderer draws to.
    void Shutdown();

    SDL_Renderer* sdl;

private:
    // One rasterisation of a sprite at a pixel size and tint. The texture may be a pixel
    // larger than asked (the rasteriser rounds up); `usable` is the part drawn, so the copy
    // is unscaled.
    struct SpriteTexture {
        int width, height; // the pixel size asked for
        int usableWidth, usableHeight;
        SDL_Texture* texture;
        std::size_t bytes;
        std::uint64_t lastUse;
        std::uint32_t tint; // 0xRRGGBB baked into the pixels
    };
    static constexpr std::uint32_t kUntinted = 0xFFFFFF;
    struct SpriteCache {
        const Sprite* sprite = nullptr; // the one sprite of this id
        bool loaded = false;
        bool failed = false;
        bool isSvg = false;
        std::string svgSource;          // SVGs are rasterised again from memory, never from disk
        SDL_Surface* decoded = nullptr; // a PNG, decoded once and resampled per size
        std::vector<SpriteTexture> textures;
    };
    struct Miss {
        int id, width, height;
        std::uint32_t tint;
        bool operator==(const Miss&) const = default;
    };
    // Where a sprite's pixels may come from.
    enum class PixelSource {
        KeptOrRasterised, // rasterised, and kept, when not kept yet
        KeptOnly,         // none when not kept
        Rasterised,       // not kept: a coarse picture for one frame
    };
    struct TextCache {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        TextStyle::Align align = TextStyle::Align::Center;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::optional<Quad> drawnBox; // where it was last laid out,
        Rect reach;                   // and the canvas it covered there
    };

    // The sprite's entry, read on first use; none when it cannot be drawn.
    SpriteCache* CacheOf(const Sprite& sprite);
    const SpriteTexture* SpriteTextureFor(const Sprite& sprite, int width, int height,
                                          std::uint32_t tint, bool faint);
    // The sprite's pixels at exactly this size and tint, if made.
    static SpriteTexture* Made(SpriteCache& cache, int width, int height, std::uint32_t tint);
    // A faint draw takes the nearest size it has, however far.
    const SpriteTexture* StandIn(const SpriteCache& cache, int width, int height,
                                 std::uint32_t tint, bool faint) const;
    // A faint draw's coarse picture; its exact pixels are owed to the next frame.
    const SpriteTexture* CoarseStandIn(const Sprite& sprite, SpriteCache& cache, const Miss& miss);
    void MakeOwedPictures();
    // The sprite's pixels at about that size: an SVG rasterised, a PNG as decoded.
    SDL_Surface* Picture(const Sprite& sprite, SpriteCache& cache, int width, int height);
    // Exactly width x height, tinted: kept pixels (mapped into `keptFile`) or rasterised and
    // kept.
    SDL_Surface* Pixels(const Sprite& sprite, SpriteCache& cache, int width, int height,
                        std::uint32_t tint, PixelSource source, MappedFile& keptFile);
    // None when the sprite cannot be drawn, or for KeptOnly when its pixels are not kept.
    const SpriteTexture* Rasterise(const Sprite& sprite, SpriteCache& cache, int width, int height,
                                   std::uint32_t tint,
                                   PixelSource source = PixelSource::KeptOrRasterised);
    void DropLeastRecentlyDrawn();
    void RenderText(TextCache& cache, std::string_view text, const TextStyle& style, int pixelSize);
    void StartFrame(int widthPx, int heightPx);
    void Fill(const SDL_Rect& pixels, Color color);
    bool OutsideClip(const SDL_FPoint (&corners)[4]) const;
    SDL_FPoint ToPixels(Vector2 canvas) const;
    Rect ToCanvas(const SDL_FPoint (&corners)[4]) const;
    void DrawQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], Color color);
    void DrawTextured(const SpriteTexture& texture, const SDL_FPoint (&corners)[4], Color tint);

    SpriteLibrary& sprites;
    std::vector<SpriteCache> spriteCaches; // by sprite id
    std::size_t spriteMemory;
    std::size_t spriteBytes = 0;
    std::vector<Miss> misses;         // sizes drawn from a stand-in this frame
    std::vector<Miss> previousMisses; // and in the frame before
    std::vector<Miss> owedPictures;   // exact sizes drawn coarse, made as the next frame starts
    std::unique_ptr<SpritePixelCache> pixelCache;
    bool standIns = false;
    bool bakeTints = false;
    Rect standInArea; // where this frame drew stand-ins
    std::unordered_map<std::uint64_t, TextCache> textCaches;
    RenderStats stats;
    std::uint64_t frame = 0;
    float pixelsPerUnitX = 1;
    float pixelsPerUnitY = 1;
    float canvasHeightPixels = Camera::kCanvasHeight;
    bool clipEmpty = false;
    bool clipped = false;
    bool inArea = false; // a frame that redraws `frameArea` alone
    Rect frameArea;
    SDL_Rect clipPixels{};
};

} // namespace hex::engine
