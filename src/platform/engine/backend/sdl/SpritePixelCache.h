#pragma once

// Backend header: included by the engine's SDL sources only, never by game code.

#include "platform/engine/services/MappedFile.h"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

// Sprites' pixels kept on disk between runs, so a start shows its first screen without
// rasterising: reading even a small sprite's file is several times faster than parsing and
// rasterising its SVG. Entries are named by the SVG's content, the pixel size and the tint; a
// damaged or foreign file reads as a miss. The folder holds at most kMaxBytes, the least
// recently used entries going first (the folder is listed once a run, at the first store).
class SpritePixelCache {
public:
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    explicit SpritePixelCache(std::filesystem::path folder, std::uintmax_t maxBytes = kMaxBytes);

    // Entries are found by the size asked for; the pixels kept may be a row or column larger
    // (the rasteriser rounds up). Load gives an ARGB8888 surface of the kept size whose pixels
    // are the entry's file mapped into `file`, which must outlive it; nullptr on a miss.
    SDL_Surface* Load(std::string_view svg, int width, int height, std::uint32_t tint,
                      MappedFile& file);
    void Store(std::string_view svg, int width, int height, std::uint32_t tint,
               SDL_Surface* pixels);

private:
    std::filesystem::path EntryPath(std::string_view svg, int width, int height,
                                    std::uint32_t tint) const;
    void ListEntries();
    void DropOldest();

    struct Entry {
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };

    std::filesystem::path folder;
    std::uintmax_t maxBytes;
    // The folder's entries, read at the first store of a run and kept up to date after.
    std::vector<Entry> entries;
    bool listed = false;
    bool failed = false; // the folder cannot be written: stop trying
};

} // namespace hex::engine
