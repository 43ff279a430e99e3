#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace hex::device {

// A JSON array of records in the data folder that a tester can read while the game runs:
// written when made (as [], or as the earlier runs' list it continues), and rewritten whole
// (temporary file, then rename) by Flush when records were added, so the file is valid JSON
// at any moment.
class JsonRecordFile {
public:
    enum class Start { Fresh, ContinueEarlierRuns };

    explicit JsonRecordFile(std::filesystem::path path, Start start = Start::Fresh);

    void Add(nlohmann::ordered_json record);
    // Writes the file when something was added since the last write.
    void Flush();
    const nlohmann::ordered_json& Records() const { return records; }
    const std::filesystem::path& Path() const { return path; }

private:
    void Write();

    std::filesystem::path path;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    bool dirty = false;
};

// Game seconds of the running engine, 0 when none runs.
double GameSeconds();

} // namespace hex::device
