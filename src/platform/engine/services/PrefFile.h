#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace hex::engine {

// What could be read from a preference file, damaged or not.
struct PrefFileContents {
    // Every row that could be read, ordered by key.
    std::vector<std::pair<std::string, std::string>> rows;
    // Keys the file names (in its key index) whose values could not be read.
    std::vector<std::string> lostKeys;
    // Row positions whose read failed (an upper bound of the rows lost).
    int unreadableRows = 0;
    // The file is not whole (not a database, a failed integrity check, a row that failed).
    bool damaged = false;
    // The file could not be read at all (missing, unreadable, not a database).
    bool unreadable = false;
    // The first problem met, for the log.
    std::string problem;
};

// Reads every row of the preference file `file` that can still be read, skipping what fails,
// without changing the file or its log: it works on a private copy of both, so a file that is
// read-only, locked by another program or damaged is read as far as it can be.
PrefFileContents ReadPrefFile(const std::filesystem::path& file);

// The store's own identity, kept in the header of its file (the user version), so that a log
// (-wal) left beside it by another database is told apart: 0 when there is none yet.
// Read from the file itself, without its log.
std::int32_t IdentityInFile(const std::filesystem::path& file);

// True when the log beside `file` holds another database's first page: read through it, the
// identity differs from the file's own. Reads a private copy; false without a log or identity.
bool LogIsForeign(const std::filesystem::path& file);

// The file with `suffix` added to its name ("prefs.db" + "-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);

} // namespace hex::engine
