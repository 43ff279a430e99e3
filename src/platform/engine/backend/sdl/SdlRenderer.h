#pragma once

#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/render/Renderer.h"

#include <cstddef>
#include <memory>

namespace hex::engine {

// Sprite pixels a renderer keeps for reuse by default: the game screen at 4K takes a third.
inline constexpr std::size_t kSpriteMemory = std::size_t{64} << 20;

// A renderer that draws the 720 x 1280 canvas into memory: screenshots and the headless
// host. Needs no video driver. nullptr (with a logged error) when SDL cannot make it.
std::unique_ptr<Renderer> CreateOffscreenRenderer(SpriteLibrary& sprites,
                                                  std::size_t spriteMemory = kSpriteMemory);

} // namespace hex::engine
