#pragma once

// Backend header: included by the engine's SDL sources only, never by game code.

#include <SDL.h>

namespace hex::engine {

// SDL2_image and the codecs behind it (JPEG, TIFF, WebP and their compressors) load with the
// first picture decoded or saved, not with the program: a start draws its sprites from the
// pixel cache. These are its functions of the same names; when the library is missing they
// fail and SDL_GetError says why.
SDL_Surface* ImgLoad(const char* file);
// Rasterised to that width or height (0: from the other side and the picture's proportions).
SDL_Surface* ImgLoadSizedSvg(SDL_RWops* source, int width, int height);
// 0 when saved.
int ImgSavePng(SDL_Surface* surface, const char* file);

} // namespace hex::engine
