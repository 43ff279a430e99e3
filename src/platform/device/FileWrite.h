#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace hex::device {

// Replaces `path` with `bytes` so that a reader, or the file after a crash, holds either the
// old or the new contents: the bytes go to a temporary file beside it, are synced, and the
// temporary file is renamed over `path`. The folder must exist. On failure `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

// WriteFileAtomically for text, creating the folder first when it is missing.
bool WriteTextAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error);

// Makes a finished temporary file the file at `path`: syncs it, renames it over `path` and
// syncs the folder, so after a crash `path` is either missing, old or whole. On failure the
// temporary file is removed and `error` says why.
bool CommitFile(const std::filesystem::path& temporary, const std::filesystem::path& path,
                std::string& error);

} // namespace hex::device
