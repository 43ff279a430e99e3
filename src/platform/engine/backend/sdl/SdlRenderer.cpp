/*
 * Draws frames into a surface in memory with SDL's software renderer. CreateOffscreenRenderer
 * makes the surface, then the renderer on it, and hands both to one object; the drawing itself is
 * SdlCanvas's, between a Begin call and EndFrame. SaveScreenshot writes the surface as it stands,
 * without drawing anything again.
 */
#include "platform/engine/backend/sdl/SdlRenderer.h"

#include "platform/engine/backend/sdl/SdlCanvas.h"
#include "platform/engine/backend/sdl/SdlImage.h"
#include "platform/engine/services/Log.h"

namespace hex::engine {

namespace {

constexpr int kWidth = static_cast<int>(Camera::kCanvasWidth);
constexpr int kHeight = static_cast<int>(Camera::kCanvasHeight);

class OffscreenRenderer final : public SdlCanvas {
public:
    OffscreenRenderer(SDL_Surface* surface_, SDL_Renderer* renderer, SpriteLibrary& library,
                      std::size_t memory)
        : SdlCanvas(renderer, library, memory), surface(surface_) {}

    ~OffscreenRenderer() override {
        // The SDL renderer draws to the surface, so it goes first. Left to the base destructor, it
        // would go after the surface was freed.
        Shutdown();
        SDL_FreeSurface(surface);
    }

    void BeginFrame(Color clear) override { BeginCanvas(kWidth, kHeight, clear); }
    // The surface keeps the last picture, so a frame may redraw just what changed.
    bool BeginArea(Color clear, const Rect& area) override {
        // The pixels answered are not needed here: no screen waits for them.
        BeginCanvasArea(kWidth, kHeight, clear, area);
        return true;
    }

    // SDL may queue draw calls; the flush makes them land in the surface.
    void EndFrame() override { SDL_RenderFlush(sdl); }

    bool SaveScreenshot(const std::string& pngPath) override {
        SDL_RenderFlush(sdl);
        if (ImgSavePng(surface, pngPath.c_str()) != 0) {
            Log::Error("Screenshot " + pngPath + " not saved: " + SDL_GetError());
            return false;
        }
        return true;
    }

private:
    SDL_Surface* surface;
};

} // namespace

std::unique_ptr<Renderer> CreateOffscreenRenderer(SpriteLibrary& sprites,
                                                  std::size_t spriteMemory) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("Offscreen canvas not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("Offscreen renderer not made: ") + SDL_GetError());
        // The software renderer would not have owned the surface, and no object has taken it yet.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<OffscreenRenderer>(surface, renderer, sprites, spriteMemory);
}

} // namespace hex::engine
