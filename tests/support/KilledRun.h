#pragma once

#include <filesystem>

namespace hex::testing {

// What a run killed now would leave behind: every file of its data folder as it is on disk,
// copied to `to` while the run goes on. The save's shared-memory index is left out; the next
// run builds it again from the files.
inline void CopyAsKilled(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
        if (entry.is_directory())
            std::filesystem::create_directories(target);
        else if (entry.is_regular_file() && !entry.path().string().ends_with("-shm"))
            std::filesystem::copy_file(entry.path(), target,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace hex::testing
