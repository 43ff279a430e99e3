#include "platform/engine/services/Resources.h"

#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hex::engine {

namespace {

bool StaysInside(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/')
        return false;
    if (resourcePath.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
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
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::filesystem::path> Resources::PathOfFileAddress(std::string_view address) {
    constexpr std::string_view kPrefix = "file://";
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

namespace {

// The rest of an open file; none when it grows past `maxBytes` while it is read.
std::optional<std::string> ReadUpTo(int fd, std::size_t maxBytes, bool* tooLarge) {
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
            if (tooLarge)
                *tooLarge = true;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes, bool* tooLarge) {
    if (tooLarge)
        *tooLarge = false;
    // Opened without blocking (a FIFO would wait for a writer forever) and checked on the
    // open file itself, so what is read is the regular file that was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> content;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
            if (tooLarge)
                *tooLarge = true;
        } else {
            content = ReadUpTo(fd, maxBytes, tooLarge);
        }
    }
    ::close(fd);
    return content;
}

std::optional<std::string> Resources::ReadDataFile(const std::filesystem::path& path,
                                                   std::string_view who) {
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
