/*
 * Maps a regular file into memory and owns that mapping until destruction, moving it between
 * objects without copying. A null data pointer with size zero stands for no mapping.
 */
#include "platform/engine/services/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace hex::engine {

MappedFile::MappedFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file stays unmapped, as does a folder.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped =
            ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data = static_cast<const char*>(mapped);
            size = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd); // the mapping stays
}

MappedFile::~MappedFile() {
    Release();
}

// The source is emptied so that one object alone unmaps the pages.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Without this the mapping held so far would leak.
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

void MappedFile::Release() {
    if (data != nullptr)
        ::munmap(const_cast<char*>(data), size);
    data = nullptr;
    size = 0;
}

} // namespace hex::engine
