#pragma once

#include "platform/engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace hex::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Millions of runs would otherwise print millions of log lines.
inline void QuietLog() {
    engine::Log::SetConsoleEnabled(false);
}

// A file of this process's own that holds the input, for parsers that read files.
inline std::filesystem::path WriteInputFile(std::string_view name, std::string_view bytes) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("hexmosaic-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    return file;
}

} // namespace hex::fuzz
