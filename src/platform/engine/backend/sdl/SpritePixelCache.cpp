/*
 * Keeps rasterised pixels as one file per SVG content, size and tint, and maps them back in on
 * request. Store writes the header and rows to a temporary file, renames it into place, then trims
 * the folder to its bound. Load checks the header against the request and the file length before
 * it wraps the mapped bytes in a surface. The file's write time serves as its last use, which is
 * what carries the order of dropping from one run to the next.
 */
#include "platform/engine/backend/sdl/SpritePixelCache.h"

#include "platform/engine/services/Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace hex::engine {

namespace {

constexpr std::array<char, 4> kMagic{'H', 'X', 'P', '1'};
// Four bytes each. The pixel rows follow at once, without padding.
constexpr std::size_t kHeader = 12; // magic, width, height

// FNV-1a: the same text gives the same name in every run and build.
std::uint64_t ContentHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Native byte order, the same in which Store writes the words.
std::uint32_t ReadWord(const char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

SpritePixelCache::SpritePixelCache(std::filesystem::path folder_, std::uintmax_t maxBytes_)
    : folder(std::move(folder_)), maxBytes(maxBytes_) {}

// A 100 x 50 untinted entry (tint 0xFFFFFF) is named by 16 hash digits followed by
// -100x50-ffffff.px. The size is the one asked for, not the one kept, so Load can find the entry
// before it knows how far the rasteriser rounded up.
std::filesystem::path SpritePixelCache::EntryPath(std::string_view svg, int width, int height,
                                                  std::uint32_t tint) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%06x.px",
                  static_cast<unsigned long long>(ContentHash(svg)), width, height,
                  static_cast<unsigned>(tint));
    return folder / name;
}

SDL_Surface* SpritePixelCache::Load(std::string_view svg, int width, int height, std::uint32_t tint,
                                    MappedFile& file) {
    const std::filesystem::path path = EntryPath(svg, width, height, tint);
    // The mapping is handed to the caller, since the surface returned below points straight into
    // it.
    file = MappedFile(path);
    std::string_view bytes = file.Bytes();
    if (bytes.size() < kHeader || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return nullptr;
    const std::uint32_t keptWidth = ReadWord(bytes.data() + 4),
                        keptHeight = ReadWord(bytes.data() + 8);
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const std::size_t rowBytes = std::size_t{keptWidth} * 4;
    // Asked for 100 x 50, a kept 101 x 50 passes: its rows take 404 bytes, so the file must be
    // exactly 12 + 404 * 50 = 20212 bytes long. The length check keeps SDL from reading past the
    // end of a cut-off file.
    if (keptWidth < w || keptWidth > w + 1 || keptHeight < h || keptHeight > h + 1 ||
        bytes.size() != kHeader + rowBytes * keptHeight)
        return nullptr;
    // Read only: SDL copies the pixels into the texture and never writes here.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<char*>(bytes.data() + kHeader), static_cast<int>(keptWidth),
        static_cast<int>(keptHeight), 32, static_cast<int>(rowBytes), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    // A used entry counts as new, so the ones dropped are those no start needs any more.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    std::filesystem::last_write_time(path, now, error);
    // Before the first store the list is empty and the file's new time is enough; after it, the
    // listed time must follow too, as DropOldest sorts by that.
    for (Entry& entry : entries)
        if (entry.path == path)
            entry.used = now;
    return surface;
}

void SpritePixelCache::Store(std::string_view svg, int width, int height, std::uint32_t tint,
                             SDL_Surface* pixels) {
    // Load always reads the bytes as ARGB8888, so pixels in another format are not kept.
    if (failed || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = EntryPath(svg, width, height, tint);
    std::filesystem::path part = path;
    part += ".part";
    const auto w = static_cast<std::uint32_t>(pixels->w), h = static_cast<std::uint32_t>(pixels->h);
    const std::uintmax_t bytes = kHeader + std::uintmax_t{4} * w * h;
    {
        // Whole: a row at a time would be a write call per row.
        std::string file(kMagic.begin(), kMagic.end());
        file.append(reinterpret_cast<const char*>(&w), sizeof w);
        file.append(reinterpret_cast<const char*>(&h), sizeof h);
        // A surface's rows may be padded to its pitch. Only the w * 4 bytes of pixels are copied,
        // which gives the packed rows Load expects.
        for (int row = 0; row < pixels->h; ++row)
            file.append(static_cast<const char*>(pixels->pixels) +
                            static_cast<std::ptrdiff_t>(row) * pixels->pitch,
                        std::size_t{w} * 4);
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        // A failed write stops storing for the rest of the run, so the warning comes once. A
        // failed rename below gives up this entry alone.
        if (!out) {
            Log::Warning("Sprite cache: cannot write in " + folder.string() + "; not kept");
            failed = true;
        }
    }
    // Renamed into place whole, so a run that stops half way leaves no torn entry.
    if (!failed)
        std::filesystem::rename(part, path, error);
    if (failed || error) {
        std::filesystem::remove(part, error);
        return;
    }
    // The first listing already finds the file just renamed into place, and a later store may
    // replace a listed one. Erasing the path before adding it keeps one entry per file, so its
    // bytes are not counted twice.
    ListEntries();
    std::erase_if(entries, [&path](const Entry& entry) { return entry.path == path; });
    entries.push_back({std::filesystem::file_time_type::clock::now(), bytes, path});
    DropOldest();
}

void SpritePixelCache::ListEntries() {
    if (listed)
        return;
    listed = true;
    std::error_code error;
    // Only finished entries are listed; a .part file has another extension.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".px")
            entries.push_back({entry.last_write_time(error), entry.file_size(error), entry.path()});
}

void SpritePixelCache::DropOldest() {
    std::error_code error;
    std::uintmax_t total = 0;
    for (const Entry& entry : entries)
        total += entry.bytes;
    if (total <= maxBytes)
        return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // With a bound of 64 MB and three entries of 30 MB, the total of 90 falls to 60 after the
    // oldest goes, and the loop stops.
    std::size_t dropped = 0;
    // The newest entry stays even when it alone is over the bound.
    while (total > maxBytes && dropped + 1 < entries.size()) {
        std::filesystem::remove(entries[dropped].path, error);
        total -= entries[dropped].bytes;
        ++dropped;
    }
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(dropped));
}

} // namespace hex::engine
