#include "platform/engine/services/Resources.h"

#include "core/grid/RegularFile.h"
#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <system_error>

namespace hex::engine {

namespace {

bool StaysInside(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/')
        return false;
    if (resourcePath.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        // The last part has no slash after it: min turns npos into the length, and start then
        // passes the end and stops the loop.
        std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        // Parts are compared whole, so "Level/../x" is refused while "a..b" passes.
        if (resourcePath.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::string_view extension) const {
    if (!StaysInside(resourcePath)) {
        Log::Warning("Resources: refused resource path \"" + std::string(resourcePath) + "\"");
        return std::nullopt;
    }
    std::string file(resourcePath);
    // Added as text, so a dot in the name survives: "Level/1.5" with ".txt" becomes
    // "Level/1.5.txt".
    file += extension;
    return assetsFolder / file;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
    std::optional<std::filesystem::path> path = Resolve(resourcePath, ".txt");
    if (!path)
        return std::nullopt;
    std::optional<std::string> text = ReadFile(*path);
    if (!text)
        Log::Warning("Resources: cannot read text resource " + path->string());
    return text;
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) const {
    std::optional<std::filesystem::path> path = Resolve(resourcePath, extension);
    std::error_code error;
    // The error_code overload does not throw; a file whose status cannot be read counts as absent.
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::filesystem::path> Resources::PathOfFileAddress(std::string_view address) {
    constexpr std::string_view kPrefix = "file://";
    // The scheme is tested first because substr(4, 3) throws on fewer than four characters.
    if (SchemeOf(address) != "file" || address.substr(4, 3) != "://")
        return std::nullopt;
    std::string_view rest = address.substr(kPrefix.size());
    if (rest.empty() || rest.front() != '/' || rest.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // "file:///" + an absolute path gives four slashes; the path needs one.
    while (rest.size() > 1 && rest[1] == '/')
        rest.remove_prefix(1);
    return std::filesystem::path(rest);
}

std::optional<std::string> Resources::LoadFileAddress(std::string_view address) {
    std::optional<std::filesystem::path> path = PathOfFileAddress(address);
    std::optional<std::string> text = path ? ReadFile(*path) : std::nullopt;
    if (!text)
        Log::Warning("Resources: cannot read " + std::string(address));
    return text;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes, bool* tooLarge) {
    return grid::ReadRegularFile(path, maxBytes, tooLarge);
}

std::optional<std::string> Resources::ReadDataFile(const std::filesystem::path& path,
                                                   std::string_view who) {
    // symlink_status looks at the link itself, so a link with no target is not taken for a missing
    // file: it reaches ReadFile and its failure is logged.
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing)))
        return std::nullopt;
    bool tooLarge = false;
    std::optional<std::string> text = ReadFile(path, kMaxDataFileBytes, &tooLarge);
    if (!text)
        Log::Error(std::string(who) + ": cannot read \"" + path.string() + "\" (" +
                   (tooLarge ? "larger than " + std::to_string(kMaxDataFileBytes) + " bytes"
                             : std::string("not a readable regular file")) +
                   "); using the default");
    return text;
}

} // namespace hex::engine
