#pragma once

#include <string>

struct sqlite3;

namespace hex::engine {

// The one table of a preference file and the statements the store runs on it.
inline constexpr const char* kPrefCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
inline constexpr const char* kPrefSelect = "SELECT value FROM prefs WHERE key = ?1";
inline constexpr const char* kPrefUpsert = "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
inline constexpr const char* kPrefDelete = "DELETE FROM prefs WHERE key = ?1";

// Why the store could not run its statements on `db`'s key table (a table of another shape,
// a view or index in its place); empty when it can, when there is no such table yet, or when
// the file could not be asked (locked, unreadable).
std::string PrefTableProblem(sqlite3* db);

} // namespace hex::engine
