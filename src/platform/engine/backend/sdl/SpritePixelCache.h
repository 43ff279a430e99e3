#pragma once

// Backend header: included by the engine's SDL sources only, never by game code.

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hex::engine {

// Large sprites' pixels kept on disk between runs, so a start shows the screen background
// without rasterising it again. Entries are named by the SVG's content, the pixel size and
// the tint; a damaged or foreign file reads as a miss. The folder holds a bounded number of
// entries, the oldest going first.
class SpritePixelCache {
public:
    static constexpr int kMaxEntries = 48;

    explicit SpritePixelCache(std::filesystem::path folder);

    // Whether pixels of this size are worth a file: smaller ones rasterise faster than
    // they read.
    static bool Worthwhile(int width, int height) { return width * height >= 256 * 128; }

    // Entries are found by the size asked for; the pixels kept may be a row or column larger
    // (the rasteriser rounds up). Load gives a new ARGB8888 surface of the kept size, or
    // nullptr on a miss.
    SDL_Surface* Load(std::string_view svg, int width, int height, std::uint32_t tint) const;
    void Store(std::string_view svg, int width, int height, std::uint32_t tint,
               SDL_Surface* pixels);

private:
    std::filesystem::path EntryPath(std::string_view svg, int width, int height,
                                    std::uint32_t tint) const;
    void DropOldest() const;

    std::filesystem::path folder;
    bool failed = false; // the folder cannot be written: stop trying
};

} // namespace hex::engine
