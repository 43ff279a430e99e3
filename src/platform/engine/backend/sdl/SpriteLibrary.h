#pragma once

#include "platform/engine/services/Resources.h"
#include "platform/engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

// Finds sprite files under the assets folder; needs no video. Each sprite is looked up
// once; the returned pointers stay valid for the library's life and are the same for the
// same sprite, so the game can compare sprites by pointer.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string assetsDir);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Sheet "UI" is the folder assets/sprites/UI; the sprite is <name>.svg or <name>.png by
    // exact name. nullptr for the empty name and for a sprite that is not there.
    const Sprite* Get(std::string_view sheet, std::string_view name);
    // "Ads/banner" -> assets/Ads/banner.svg or .png.
    const Sprite* GetByPath(std::string_view relativePath);
    // A picture anywhere on disk (a downloaded icon): .svg, .png or .jpg by its extension.
    const Sprite* GetFile(std::string_view filePath);

    int Count() const { return static_cast<int>(sprites.size()); }

private:
    using Index = std::map<std::string, const Sprite*, std::less<>>;

    // The SVG or else the PNG of a resource path; empty when refused or missing.
    std::filesystem::path FindPicture(std::string_view resourcePath) const;
    const Sprite* Add(Index& index, std::string_view sheet, std::string_view name,
                      const std::filesystem::path& file);

    Resources resources;
    std::vector<std::unique_ptr<Sprite>> sprites;
    // Misses are remembered as nullptr so a missing sprite costs one disk look-up.
    Index bySheet;
    Index byPath;
    Index byFile;
    std::string key; // reused so a repeated look-up allocates nothing
};

} // namespace hex::engine
