#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hex::grid {

// A whole regular file, or none when missing, unreadable, not a regular file (a FIFO or a
// device is never waited on) or larger than `maxBytes`; `tooLarge` (when given) tells the
// last case apart. Shared by the game and the level tool.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           std::size_t maxBytes = SIZE_MAX,
                                           bool* tooLarge = nullptr);

} // namespace hex::grid
