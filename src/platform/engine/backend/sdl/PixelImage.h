#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hex::engine {

// A picture read back from a file (screenshots in tests and tools).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top, 4 bytes a pixel

    // The pixel in column x of row y counted from the top, channels 0..1.
    Color At(int x, int y) const;
};

// nullopt, with a logged error, when the file is not a picture SDL_image reads.
std::optional<PixelImage> LoadPixelImage(const std::string& path);

} // namespace hex::engine
