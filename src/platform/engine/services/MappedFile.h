#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace hex::engine {

// A whole file mapped read-only. Its pages come from the system's file cache as they are
// read, so a large file (a font, a kept sprite) costs neither a copy nor fresh memory.
class MappedFile {
public:
    MappedFile() = default;
    // Empty (Bytes().empty()) when the file is missing, empty or cannot be mapped.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {data, size}; }

private:
    void Release();

    const char* data = nullptr;
    std::size_t size = 0;
};

} // namespace hex::engine
