/*
 * Loads a picture through SDL_image, converts it to four bytes a pixel and copies it into a
 * tightly packed vector, from which At reads single pixels as floats.
 */
#include "platform/engine/backend/sdl/PixelImage.h"

#include "platform/engine/backend/sdl/SdlImage.h"
#include "platform/engine/services/Log.h"

#include <cassert>
#include <cstring>

namespace hex::engine {

Color PixelImage::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Rows follow each other without gaps: in a picture 10 wide, x 3 and y 2 start at byte (2 * 10
    // + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::optional<PixelImage> LoadPixelImage(const std::string& path) {
    SDL_Surface* loaded = ImgLoad(path.c_str());
    if (loaded == nullptr) {
        Log::Error("Picture " + path + " not read: " + SDL_GetError());
        return std::nullopt;
    }
    // ABGR8888 is R, G, B, A in memory on every byte order SDL supports here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is no longer needed whether or not the conversion worked, so freeing it here
    // covers both paths.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error("Picture " + path + " not converted: " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    // SDL may pad its rows, making pitch larger than rowBytes, so each row is copied on its own
    // and the padding is left behind.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&image.rgba[rowBytes * static_cast<std::size_t>(row)],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace hex::engine
