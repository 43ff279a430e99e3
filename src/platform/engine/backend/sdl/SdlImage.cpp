/*
 * Reaches SDL2_image through function pointers bound at run time instead of linking to it. The
 * wrappers all go through LoadImage, whose statics hold the library and its table, so the loading
 * is tried once per run and a failure stands for the rest of it.
 */
#include "platform/engine/backend/sdl/SdlImage.h"

#include "platform/engine/services/SharedLibrary.h"

#include <SDL_image.h>
#include <optional>
#include <string>

namespace hex::engine {

namespace {

// decltype takes the exact signatures from SDL2_image's header without making the linker look for
// the functions.
struct Image {
    decltype(&IMG_Load) load;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;
    decltype(&IMG_SavePNG) savePng;
};

// The loaded library, or null with SDL's error set to why not.
const Image* LoadImage() {
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    // All three functions are bound or the table stays empty, so callers need no null check per
    // function.
    static const std::optional<Image> image = []() -> std::optional<Image> {
        Image i{};
        bool ok = library.Bind(i.load, "IMG_Load") &&
                  library.Bind(i.loadSizedSvg, "IMG_LoadSizedSVG_RW") &&
                  library.Bind(i.savePng, "IMG_SavePNG");
        return ok ? std::optional<Image>(i) : std::nullopt;
    }();
    // Set again at every call, since other SDL calls may have replaced the message since.
    if (!image)
        SDL_SetError("SDL2_image cannot be loaded (%s)", library.Error().c_str());
    return image ? &*image : nullptr;
}

} // namespace

SDL_Surface* ImgLoad(const char* file) {
    const Image* image = LoadImage();
    return image ? image->load(file) : nullptr;
}

SDL_Surface* ImgLoadSizedSvg(SDL_RWops* source, int width, int height) {
    const Image* image = LoadImage();
    return image ? image->loadSizedSvg(source, width, height) : nullptr;
}

int ImgSavePng(SDL_Surface* surface, const char* file) {
    const Image* image = LoadImage();
    return image ? image->savePng(surface, file) : -1;
}

} // namespace hex::engine
