#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace hex::app {

// --frame-stats FILE: one CSV row a frame, "frame,work_ms,drawn,whole,picture", for measuring
// the frame loop (work_ms: the frame's time awake, drawn: 1 when a picture was drawn, whole:
// 1 when it was drawn whole rather than only where it changed, picture: with --frame-hashes,
// a hash of the picture presented, in hex; empty otherwise).
class FrameStats {
public:
    // nullptr, with a logged error, when the file cannot be created.
    static std::unique_ptr<FrameStats> Create(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void Add(int frame, double workMs, bool drawn, bool whole,
             std::optional<std::uint64_t> picture = std::nullopt);

private:
    explicit FrameStats(std::FILE* file);
    std::FILE* file;
};

} // namespace hex::app
