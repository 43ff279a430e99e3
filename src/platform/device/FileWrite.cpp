/*
 * Writes files so that the final path never holds half-written contents. The order carries the
 * guarantee: the data is synced first, then the temporary file is renamed over the target, then
 * the folder is synced. WriteTextAtomically passes its bytes on to WriteFileAtomically, while
 * CommitFile takes the same last steps for a temporary file the caller has already filled.
 */
#include "platform/device/FileWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hex::device {

namespace {

// One write may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the
// remaining 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

void SyncFolderOf(const std::filesystem::path& path) {
    // A rename itself lasts only once the folder's entry is on disk.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace

bool WriteTextAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error) {
    std::error_code ec;
    // `ec` is not looked at: if the folder is still missing, creating the temporary file fails and
    // fills `error`.
    std::filesystem::create_directories(path.parent_path(), ec);
    return WriteFileAtomically(
        path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

bool CommitFile(const std::filesystem::path& temporary, const std::filesystem::path& path,
                std::string& error) {
    auto fail = [&](const char* step) {
        // Built before the unlink, which could change errno.
        error = std::string(step) + " \"" + temporary.string() + "\": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail("cannot open");
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        return fail("cannot sync");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename");
    SyncFolderOf(path);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    auto describe = [&](const char* step) {
        error = std::string(step) + " \"" + path.string() + "\": " + std::strerror(errno);
        return false;
    };
    // mkstemp replaces the X's in this very string, so the later rename and unlink use the real
    // name. The file sits beside the target because rename cannot cross file systems.
    std::string temporary = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return describe("cannot create a file beside");
    // mkstemp creates the file for its owner alone; fchmod lets others read it as well.
    bool ok = (WriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0) ||
              describe("cannot write");
    // Closes in either case, but testing `ok` keeps an earlier error text from being overwritten.
    if (::close(fd) != 0 && ok)
        ok = describe("cannot write");
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0)
        ok = describe("cannot replace");
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

} // namespace hex::device
