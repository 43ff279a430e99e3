#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace hex::app {

// Prints every stored key and its value as one JSON object (for players and support).
// Values that are records appear as JSON; anything else, and values nested deeper than
// kDumpDepth, as a string of their text. Changes nothing: it reads a copy of the save, so a
// read-only, locked or damaged save is read as far as it can be. Returns the exit code:
// 0 for a whole save (or none), 1 when the save is damaged (what could be read is printed),
// 2 when nothing of it could be read. `errors` says what was wrong.
int DumpSave(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& errors);
inline constexpr int kDumpDepth = 256;

// Asks on `out` and reads the answer from `in`; only "yes" (or "y") deletes every stored
// key. Returns 0 when deleted, 1 when the player declined, 2 when it could not delete.
int ResetSave(const std::filesystem::path& dataFolder, std::istream& in, std::ostream& out);

// Stores each KEY JSON pair of `pairs` (KEY, JSON, KEY, JSON, ...) in the save store, as
// compact JSON. Every value is checked first: one that is not JSON is reported on `err` with
// its key and nothing is stored. Returns the exit code.
int SetSave(const std::filesystem::path& dataFolder, const std::vector<std::string>& pairs,
            std::ostream& err);

} // namespace hex::app
