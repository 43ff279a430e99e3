#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace hex::rewards {

// The size in pixels written in the header of a PNG or JPEG file; none for other bytes.
std::optional<engine::Vector2> PictureSize(std::span<const std::byte> bytes);

// A sprite covering the whole picture read from `file`, kept for the rest of the run like
// every sprite (images hold sprites by pointer). The same file with the same size gives
// the same sprite. nullptr when the bytes are not a PNG or JPEG picture.
const engine::Sprite* LocalPictureSprite(const std::filesystem::path& file,
                                         std::span<const std::byte> bytes);

} // namespace hex::rewards
