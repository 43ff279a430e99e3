#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace hex::app {

// Prints every stored key and its value as one JSON object (for players and support).
// Values that are records appear as JSON, anything else as a string. Returns the exit code.
int DumpSave(const std::filesystem::path& dataFolder, std::ostream& out);

// Asks on `out` and reads the answer from `in`; only "yes" (or "y") deletes every stored
// key. Returns 0 when deleted, 1 when the player declined, 2 when it could not delete.
int ResetSave(const std::filesystem::path& dataFolder, std::istream& in, std::ostream& out);

// Stores each KEY JSON pair of `pairs` (KEY, JSON, KEY, JSON, ...) in the save store, as
// compact JSON. Every value is checked first: one that is not JSON is reported on `err` with
// its key and nothing is stored. Returns the exit code.
int SetSave(const std::filesystem::path& dataFolder, const std::vector<std::string>& pairs,
            std::ostream& err);

} // namespace hex::app
