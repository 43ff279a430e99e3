#include "platform/engine/backend/sdl/SpritePixelCache.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace hex::engine {

namespace {

constexpr std::array<char, 4> kMagic{'H', 'X', 'P', '1'};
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

std::uint32_t ReadWord(const char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

SpritePixelCache::SpritePixelCache(std::filesystem::path folder_) : folder(std::move(folder_)) {}

std::filesystem::path SpritePixelCache::EntryPath(std::string_view svg, int width, int height,
                                                  std::uint32_t tint) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%06x.px",
                  static_cast<unsigned long long>(ContentHash(svg)), width, height,
                  static_cast<unsigned>(tint));
    return folder / name;
}

SDL_Surface* SpritePixelCache::Load(std::string_view svg, int width, int height,
                                    std::uint32_t tint) const {
    const std::filesystem::path path = EntryPath(svg, width, height, tint);
    const std::size_t most =
        kHeader + static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height + 1) * 4;
    std::optional<std::string> file = Resources::ReadFile(path, most);
    if (!file || file->size() < kHeader || !std::equal(kMagic.begin(), kMagic.end(), file->begin()))
        return nullptr;
    const std::uint32_t keptWidth = ReadWord(file->data() + 4),
                        keptHeight = ReadWord(file->data() + 8);
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    if (keptWidth < w || keptWidth > w + 1 || keptHeight < h || keptHeight > h + 1 ||
        file->size() != kHeader + std::size_t{keptWidth} * keptHeight * 4)
        return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(keptWidth),
                                       static_cast<int>(keptHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    // A used entry counts as new, so the ones dropped are those no start needs any more.
    std::error_code error;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
    const std::size_t rowBytes = std::size_t{keptWidth} * 4;
    for (std::uint32_t row = 0; row < keptHeight; ++row)
        std::memcpy(static_cast<char*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    file->data() + kHeader + rowBytes * row, rowBytes);
    return surface;
}

void SpritePixelCache::Store(std::string_view svg, int width, int height, std::uint32_t tint,
                             SDL_Surface* pixels) {
    if (failed || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = EntryPath(svg, width, height, tint);
    std::filesystem::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const auto w = static_cast<std::uint32_t>(pixels->w),
                   h = static_cast<std::uint32_t>(pixels->h);
        out.write(kMagic.data(), kMagic.size());
        out.write(reinterpret_cast<const char*>(&w), sizeof w);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int row = 0; row < pixels->h; ++row)
            out.write(static_cast<const char*>(pixels->pixels) +
                          static_cast<std::ptrdiff_t>(row) * pixels->pitch,
                      static_cast<std::streamsize>(w) * 4);
        if (!out) {
            Log::Warning("Sprite cache: cannot write in " + folder.string() + "; not kept");
            failed = true;
        }
    }
    // Renamed into place whole, so a run that stops half way leaves no torn entry.
    if (!failed)
        std::filesystem::rename(part, path, error);
    if (failed || error)
        std::filesystem::remove(part, error);
    DropOldest();
}

void SpritePixelCache::DropOldest() const {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".px")
            entries.emplace_back(entry.last_write_time(error), entry.path());
    if (entries.size() <= kMaxEntries)
        return;
    std::sort(entries.begin(), entries.end());
    for (std::size_t i = 0; i + kMaxEntries < entries.size(); ++i)
        std::filesystem::remove(entries[i].second, error);
}

} // namespace hex::engine
