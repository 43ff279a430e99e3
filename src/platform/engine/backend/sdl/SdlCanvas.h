#pragma once

// Backend header: included by the engine's SDL sources only, never by game code.

#include "platform/engine/scene/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace hex::engine {

// The renderer draws texts with the faces of the shared font library.
struct SdlFontAccess {
    static TTF_Font* Face(bool bold, int pixelSize);
};

// Sprite, rectangle and text drawing shared by the offscreen and the window renderers.
// A subclass picks the target (a surface, or a texture the size of the canvas on screen),
// calls BeginCanvas each frame and presents or keeps the result.
class SdlCanvas : public Renderer {
public:
    static constexpr int kMaxRasterSize = 4096;     // longest side of a rasterised sprite
    static constexpr int kMaxTexturesPerSprite = 4; // size buckets kept per sprite

    // Takes ownership of the SDL renderer.
    SdlCanvas(SDL_Renderer* renderer, SpriteLibrary& sprites);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void SetClip(const Rect* canvasClip) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override;
    void DrawRect(const Quad& quad, Color color) override;
    void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                  const Quad& box, Color color) override;
    void ForgetText(std::uint64_t cacheKey) override;
    RenderStats Stats() const override { return stats; }

    // The pixel size an SVG sprite is rasterised at for a longest side of wantedPixels:
    // steps of 16 px up to 128 px, then steps of an eighth, so a scale tween makes few
    // rasterisations.
    static int SizeBucket(float wantedPixels);

protected:
    // Starts a frame on the current target, which is widthPx x heightPx pixels.
    void BeginCanvas(int widthPx, int heightPx, Color clear);
    // Textures are gone with the device (a reset) or before the renderer goes.
    void ReleaseTextures();
    // Destroys the textures and the SDL renderer; a subclass calls it before it frees
    // the window or surface the renderer draws to.
    void Shutdown();

    SDL_Renderer* sdl;

private:
    struct SpriteTexture {
        int bucket;
        SDL_Texture* texture;
        std::uint64_t lastUse;
    };
    struct SpriteCache {
        const Sprite* sprite = nullptr; // the one sprite of this id
        bool loaded = false;
        bool failed = false;
        bool isSvg = false;
        std::vector<char> svgSource; // SVGs are rasterised again from memory, never from disk
        std::vector<SpriteTexture> textures;
    };
    struct TextCache {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        TextStyle::Align align = TextStyle::Align::Center;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Texture* SpriteTextureFor(const Sprite& sprite, float longestSidePixels);
    SDL_Texture* Rasterise(const Sprite& sprite, SpriteCache& cache, int bucket);
    void RenderText(TextCache& cache, std::string_view text, const TextStyle& style, int pixelSize);
    SDL_FPoint ToPixels(Vector2 canvas) const;
    void DrawQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], Color color);

    SpriteLibrary& sprites;
    std::vector<SpriteCache> spriteCaches; // by sprite id
    std::unordered_map<std::uint64_t, TextCache> textCaches;
    RenderStats stats;
    std::uint64_t frame = 0;
    float pixelsPerUnitX = 1;
    float pixelsPerUnitY = 1;
    float canvasHeightPixels = Camera::kCanvasHeight;
    bool clipEmpty = false;
};

} // namespace hex::engine
