#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hex::device {

// Every address the simulated device was asked to open, kept in the data folder as a JSON
// array of {"t": game seconds, "url": text} so tests and players can see what happened.
class OpenedUrls {
public:
    static constexpr const char* kFileName = "opened-urls.json";

    explicit OpenedUrls(std::filesystem::path dataFolder);

    void Add(double gameSeconds, std::string url);
    // Rewrites the file (temporary file, then rename) when something was added since the last
    // write; the main loop calls it at the end of a frame.
    void Flush();
    bool HasUnwritten() const { return unwritten; }

private:
    struct Entry {
        double seconds;
        std::string url;
    };
    std::filesystem::path path;
    std::vector<Entry> entries;
    bool unwritten = false;
};

} // namespace hex::device
