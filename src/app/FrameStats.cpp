/*
 * Writes per-frame measurements as CSV to a file held open for the object's whole life: Create
 * opens it and writes the header, Add appends rows, and the destructor closes it.
 */
#include "app/FrameStats.h"

#include "platform/engine/services/Log.h"

#include <cerrno>
#include <cstring>

namespace hex::app {

std::unique_ptr<FrameStats> FrameStats::Create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        engine::Log::Error("--frame-stats: cannot create " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    std::fputs("frame,work_ms,drawn,whole,picture\n", file);
    return std::unique_ptr<FrameStats>(new FrameStats(file));
}

FrameStats::FrameStats(std::FILE* file_) : file(file_) {}

FrameStats::~FrameStats() {
    // Closing flushes the rows still buffered, so a full disk may only show up here.
    if (std::fclose(file) != 0)
        engine::Log::Error(std::string("--frame-stats: not all rows written: ") +
                           std::strerror(errno));
}

void FrameStats::Add(int frame, double workMs, bool drawn, bool whole,
                     std::optional<std::uint64_t> picture) {
    // Buffered by stdio: no allocation and no system call on most frames.
    std::fprintf(file, "%d,%.3f,%d,%d,", frame, workMs, drawn ? 1 : 0, drawn && whole ? 1 : 0);
    // Without a hash the last column stays empty; the comma before it is already written, so the
    // row keeps its five columns.
    if (picture)
        std::fprintf(file, "%016llx", static_cast<unsigned long long>(*picture));
    std::fputc('\n', file);
}

} // namespace hex::app
