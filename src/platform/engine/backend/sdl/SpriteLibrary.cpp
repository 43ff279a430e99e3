/*
 * Turns sprite names into Sprite records with a file path, a size and an id, reading each file's
 * size but keeping no pixels. The three look-ups differ in how they find the file; each has its
 * own index and ends in Add, which records a find or a miss. They share the member `key`, which
 * must hold the look-up's text before Add runs, because Add stores and logs under it.
 */
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include "platform/engine/backend/sdl/SdlImage.h"
#include "platform/engine/render/PictureSize.h"
#include "platform/engine/services/Log.h"

#include <optional>
#include <system_error>

namespace hex::engine {

namespace {

// The error_code form does not throw: a path that is missing or cannot be examined is simply no
// file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The size the picture is drawn at by default: from its header, or else by decoding it (an
// SVG written in units or a JPEG), which is slow but exact.
std::optional<Vector2> NaturalSize(const std::filesystem::path& file) {
    // The header is enough for most work here: no codec is loaded and no pixel decoded unless it
    // gives no size.
    if (std::optional<Vector2> size = ReadPictureSize(file))
        return size;
    SDL_Surface* picture = ImgLoad(file.c_str());
    if (picture == nullptr) {
        Log::Error("Sprite " + file.string() + " cannot be read: " + SDL_GetError());
        return std::nullopt;
    }
    Vector2 size{static_cast<float>(picture->w), static_cast<float>(picture->h)};
    SDL_FreeSurface(picture);
    return size;
}

} // namespace

SpriteLibrary::SpriteLibrary(std::string assetsDir) : resources(std::move(assetsDir)) {}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite* SpriteLibrary::Get(std::string_view sheet, std::string_view name) {
    if (name.empty())
        return nullptr;
    key.assign(sheet).append("/").append(name);
    if (auto it = bySheet.find(key); it != bySheet.end())
        return it->second;
    // A sheet is one folder and a name one file in it.
    bool plain = !sheet.empty() && sheet.find('/') == std::string_view::npos &&
                 name.find('/') == std::string_view::npos;
    // Sheet "UI" and name "play" look for sprites/UI/play.svg, then sprites/UI/play.png. A name
    // with a slash gets an empty path, which Add remembers as a miss.
    std::filesystem::path file = plain ? FindPicture("sprites/" + key) : std::filesystem::path();
    return Add(bySheet, sheet, name, file);
}

const Sprite* SpriteLibrary::GetByPath(std::string_view relativePath) {
    if (relativePath.empty())
        return nullptr;
    if (auto it = byPath.find(relativePath); it != byPath.end())
        return it->second;
    key.assign(relativePath);
    return Add(byPath, {}, relativePath, FindPicture(relativePath));
}

const Sprite* SpriteLibrary::GetFile(std::string_view filePath) {
    if (filePath.empty())
        return nullptr;
    if (auto it = byFile.find(filePath); it != byFile.end())
        return it->second;
    key.assign(filePath);
    std::filesystem::path file(key);
    return Add(byFile, {}, filePath, IsFile(file) ? file : std::filesystem::path());
}

std::filesystem::path SpriteLibrary::FindPicture(std::string_view resourcePath) const {
    for (std::string_view extension : {".svg", ".png"}) {
        std::optional<std::filesystem::path> file = resources.Resolve(resourcePath, extension);
        if (!file)
            return {}; // refused: it would leave the assets folder
        // The first file found wins, so an SVG hides a PNG of the same name.
        if (IsFile(*file))
            return *file;
    }
    return {};
}

// Remembers the look-up under `key`, a sprite or a miss.
const Sprite* SpriteLibrary::Add(Index& index, std::string_view sheet, std::string_view name,
                                 const std::filesystem::path& file) {
    if (file.empty()) {
        Log::Warning("Sprite not found: " + key);
        return index.emplace(key, nullptr).first->second;
    }
    std::optional<Vector2> size = NaturalSize(file);
    // NaturalSize has logged the reason; the miss is kept so the file is not decoded again at the
    // next look-up.
    if (!size)
        return index.emplace(key, nullptr).first->second;
    auto sprite = std::make_unique<Sprite>();
    sprite->sheet = sheet;
    sprite->name = name;
    sprite->path = file.string();
    sprite->size = *size;
    // Ids count up from 0 and equal the sprite's place in `sprites`, which is never shortened. The
    // canvas keeps its per-sprite entries by this id.
    sprite->id = static_cast<int>(sprites.size());
    sprites.push_back(std::move(sprite));
    return index.emplace(key, sprites.back().get()).first->second;
}

} // namespace hex::engine
