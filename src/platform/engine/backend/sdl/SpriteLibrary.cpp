#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include "platform/engine/services/Log.h"

#include <SDL_image.h>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace hex::engine {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The number in ` name="..."` of the svg element's opening tag.
std::optional<float> SvgAttribute(const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const char* first = tag.data() + at + key.size();
    const char* last = tag.data() + tag.size();
    float value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == last || *end != '"')
        return std::nullopt;
    return value;
}

// An SVG's size from its width and height, read without drawing it (drawing a large one
// only to learn its size costs tens of milliseconds at start).
std::optional<Vector2> SvgSize(const std::filesystem::path& file) {
    if (file.extension() != ".svg")
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos)
        return std::nullopt;
    const std::string tag = head.substr(open, close - open);
    const auto width = SvgAttribute(tag, "width");
    const auto height = SvgAttribute(tag, "height");
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Vector2{*width, *height};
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
    // The natural size comes from the picture itself (an SVG's width and height).
    std::optional<Vector2> size = SvgSize(file);
    if (!size) {
        SDL_Surface* picture = IMG_Load(file.c_str());
        if (picture == nullptr) {
            Log::Error("Sprite " + file.string() + " cannot be read: " + IMG_GetError());
            return index.emplace(key, nullptr).first->second;
        }
        size = Vector2{static_cast<float>(picture->w), static_cast<float>(picture->h)};
        SDL_FreeSurface(picture);
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->sheet = sheet;
    sprite->name = name;
    sprite->path = file.string();
    sprite->size = *size;
    sprite->id = static_cast<int>(sprites.size());
    sprites.push_back(std::move(sprite));
    return index.emplace(key, sprites.back().get()).first->second;
}

} // namespace hex::engine
