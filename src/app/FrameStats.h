#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace hex::app {

// --frame-stats FILE: one CSV row a frame, "frame,work_ms,drawn", for measuring the frame
// loop (work_ms: the frame's time awake, drawn: 1 when a picture was drawn).
class FrameStats {
public:
    // nullptr, with a logged error, when the file cannot be created.
    static std::unique_ptr<FrameStats> Create(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void Add(int frame, double workMs, bool drawn);

private:
    explicit FrameStats(std::FILE* file);
    std::FILE* file;
};

} // namespace hex::app
