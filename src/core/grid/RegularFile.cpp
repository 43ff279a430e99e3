#include "core/grid/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hex::grid {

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

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           bool* tooLarge) {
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

} // namespace hex::grid
