/*
 * Finds pictures on disk and keeps a Sprite record for each, with its path, natural size and id.
 * Get, GetByPath and GetFile each answer from an index of their own first; a miss that passes the
 * name checks goes to Find, which tries the disk and stores the outcome. Failures are stored as
 * null, so repeated requests neither search nor log again. The sprites list owns the records and
 * the indexes only point at them, while key is scratch space shared by the three lookups.
 */
#include "platform/engine/SpriteLibrary.h"

#include "platform/engine/Log.h"

#include <SDL_image.h>
#include <filesystem>
#include <system_error>

namespace hex::engine {

namespace {

// A single path segment: sprite names and sheets come from layouts and online parameters,
// so nothing may step out of the assets folder.
bool IsPlainSegment(std::string_view segment) {
    // A backslash separates folders and a colon can follow a drive letter on Windows; a null
    // character would cut the path short when passed on as a C string.
    return !segment.empty() && segment != "." && segment != ".." &&
           segment.find_first_of("/\\:") == std::string_view::npos &&
           segment.find('\0') == std::string_view::npos;
}

// Checks the path piece by piece. A leading, trailing or doubled slash leaves an empty piece, so
// "a/b" passes while "a/b/" and "a//b" do not.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        if (!IsPlainSegment(path.substr(start, slash - start)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

// With the error_code overload a failed query does not throw and simply counts as no file.
bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

SpriteLibrary::SpriteLibrary(std::string assetsDir_) : assetsDir(std::move(assetsDir_)) {}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite* SpriteLibrary::Get(std::string_view sheet, std::string_view name) {
    if (name.empty())
        return nullptr;
    // Joining with a slash is unambiguous for accepted names, since a sheet or name containing one
    // is refused below.
    key.assign(sheet).append("/").append(name);
    if (auto it = bySheet.find(key); it != bySheet.end())
        return it->second;
    if (!IsPlainSegment(sheet) || !IsPlainSegment(name)) {
        Log::Warning("Sprite name refused: " + key);
        return bySheet.emplace(key, nullptr).first->second;
    }
    std::string base = assetsDir + "/sprites/" + key;
    return Find(bySheet, key, sheet, name, base, true);
}

const Sprite* SpriteLibrary::GetByPath(std::string_view relativePath) {
    if (relativePath.empty())
        return nullptr;
    if (auto it = byPath.find(relativePath); it != byPath.end())
        return it->second;
    key.assign(relativePath);
    if (!IsPlainRelativePath(relativePath)) {
        Log::Warning("Sprite path refused: " + key);
        return byPath.emplace(key, nullptr).first->second;
    }
    return Find(byPath, key, {}, relativePath, assetsDir + "/" + key, true);
}

// Takes the path as it stands, extension included, and not relative to the assets folder.
const Sprite* SpriteLibrary::GetFile(std::string_view filePath) {
    if (filePath.empty())
        return nullptr;
    if (auto it = byFile.find(filePath); it != byFile.end())
        return it->second;
    key.assign(filePath);
    return Find(byFile, key, {}, filePath, key, false);
}

// With tryExtensions, an .svg is preferred over a .png of the same name.
const Sprite* SpriteLibrary::Find(std::map<std::string, const Sprite*, std::less<>>& index,
                                  const std::string& indexKey, std::string_view sheet,
                                  std::string_view name, const std::string& pathWithoutExtension,
                                  bool tryExtensions) {
    std::string path;
    if (!tryExtensions) {
        if (IsFile(pathWithoutExtension))
            path = pathWithoutExtension;
    } else if (IsFile(pathWithoutExtension + ".svg")) {
        path = pathWithoutExtension + ".svg";
    } else if (IsFile(pathWithoutExtension + ".png")) {
        path = pathWithoutExtension + ".png";
    }
    if (path.empty()) {
        Log::Warning("Sprite not found: " + indexKey);
        return index.emplace(indexKey, nullptr).first->second;
    }

    // The natural size comes from the picture itself (an SVG's width and height).
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr) {
        Log::Error("Sprite " + path + " cannot be read: " + IMG_GetError());
        return index.emplace(indexKey, nullptr).first->second;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->sheet = sheet;
    sprite->name = name;
    sprite->path = std::move(path);
    sprite->size = {static_cast<float>(picture->w), static_cast<float>(picture->h)};
    // The id is the sprite's position in sprites, so it has to be read before the push_back.
    sprite->id = static_cast<int>(sprites.size());
    SDL_FreeSurface(picture);
    // The record lives on the heap, so the pointers in the indexes stay valid when the vector
    // grows.
    sprites.push_back(std::move(sprite));
    return index.emplace(indexKey, sprites.back().get()).first->second;
}

} // namespace hex::engine
