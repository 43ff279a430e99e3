#pragma once

#include <filesystem>
#include <iosfwd>

namespace hex::app {

// Prints every stored key and its value as one JSON object (for players and support).
// Values that are records appear as JSON, anything else as a string. Returns the exit code.
int DumpSave(const std::filesystem::path& dataFolder, std::ostream& out);

// Asks on `out` and reads the answer from `in`; only "yes" (or "y") deletes every stored
// key. Returns 0 when deleted, 1 when the player declined, 2 when it could not delete.
int ResetSave(const std::filesystem::path& dataFolder, std::istream& in, std::ostream& out);

} // namespace hex::app
