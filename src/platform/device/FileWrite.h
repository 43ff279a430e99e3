#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace hex::device {

// Replaces `path` with `bytes` so that a reader, or the file after a crash, holds either the
// old or the new contents: the bytes go to a temporary file beside it, are synced, and the
// temporary file is renamed over `path`. The folder must exist. On failure `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

} // namespace hex::device
