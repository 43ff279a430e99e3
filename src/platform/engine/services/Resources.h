#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hex::engine {

// Files that ship beside the program, found by resource path ("Level/1_3_5"), and
// local files by `file://` address.
class Resources {
public:
    Resources() : assetsFolder(HEX_DEFAULT_ASSETS_DIR) {}
    explicit Resources(std::filesystem::path folder) : assetsFolder(std::move(folder)) {}

    const std::filesystem::path& AssetsFolder() const { return assetsFolder; }
    void SetAssetsFolder(std::filesystem::path folder) { assetsFolder = std::move(folder); }

    // The file of a resource path with `extension` appended, or none when the path could
    // leave the assets folder: empty, absolute, with a ".." part, or holding a NUL.
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                 std::string_view extension) const;
    // The text resource "<assets>/<resourcePath>.txt"; none (and a log line) when the
    // path is refused or the file cannot be read.
    std::optional<std::string> LoadText(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath, std::string_view extension = ".txt") const;

    // The local path of a "file://" address: "file:///a/b" and "file:////a/b" give
    // "/a/b". None for other addresses, relative paths and NUL. No percent-decoding:
    // the game builds its file addresses from plain paths.
    static std::optional<std::filesystem::path> PathOfFileAddress(std::string_view address);
    // The local file of a "file://" address as text; none (and a log line) when unreadable.
    static std::optional<std::string> LoadFileAddress(std::string_view address);

    // The most read of a small file of the data folder, the cache or the command line.
    static constexpr std::size_t kMaxDataFileBytes = std::size_t{8} << 20;

    // A whole regular file, or none when missing, unreadable, not a regular file (a FIFO or a
    // device is never waited on) or larger than `maxBytes`; `tooLarge` (when given) tells the
    // last case apart.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes = SIZE_MAX,
                                               bool* tooLarge = nullptr);
    // A small file of the data folder, the cache or the command line (kMaxDataFileBytes at
    // most): none when missing, and none with a log line by `who` when it cannot be used.
    static std::optional<std::string> ReadDataFile(const std::filesystem::path& path,
                                                   std::string_view who);

private:
    std::filesystem::path assetsFolder;
};

} // namespace hex::engine
