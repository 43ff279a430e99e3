#pragma once

#include "platform/engine/render/Renderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include <memory>

namespace hex::engine {

// A renderer that draws the 720 x 1280 canvas into memory: screenshots and the headless
// host. Needs no video driver. nullptr (with a logged error) when SDL cannot make it.
std::unique_ptr<Renderer> CreateOffscreenRenderer(SpriteLibrary& sprites);

} // namespace hex::engine
