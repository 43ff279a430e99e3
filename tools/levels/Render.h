#pragma once

#include <filesystem>
#include <string>

namespace hex::levels {

// Draws every level of a file as a small coloured board (piece colours of the game, lock cells
// grey with a dark bar, missing cells left out), ten to a row, numbered by position.
bool RenderContactSheet(const std::filesystem::path& levelFile, const std::filesystem::path& png,
                        std::string* error);

} // namespace hex::levels
