#pragma once

#include "platform/engine/Math.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace hex::engine {

// The pixel size a picture file is drawn at by default, read from its header alone: an SVG's
// root element (width and height in pixels, else the viewBox), a PNG's IHDR chunk. Rounded up
// as the SVG rasteriser rounds. nullopt when the file says it in a way this does not read
// (units, percentages, other formats); the caller then decodes the picture.
std::optional<Vector2> ReadPictureSize(const std::filesystem::path& file);

// The same for SVG text already in memory.
std::optional<Vector2> ReadSvgSize(std::string_view svg);

} // namespace hex::engine
