#include "platform/engine/services/PrefTable.h"

#include <sqlite3.h>

namespace hex::engine {

namespace {

// Only a statement the table's shape refuses says something about the table; a lock, an I/O
// error or a damaged page is found (and named) by what the caller does next.
std::string ShapeProblem(sqlite3* db) {
    if ((sqlite3_errcode(db) & 0xff) != SQLITE_ERROR)
        return {};
    return sqlite3_errmsg(db);
}

} // namespace

std::string PrefTableProblem(sqlite3* db) {
    sqlite3_stmt* named = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1,
                                  &named, nullptr);
    const bool exists = code == SQLITE_OK && sqlite3_step(named) == SQLITE_ROW;
    sqlite3_finalize(named);
    if (code != SQLITE_OK)
        return ShapeProblem(db);
    if (!exists)
        return {};
    for (const char* sql : {kPrefSelect, kPrefUpsert, kPrefDelete}) {
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (code != SQLITE_OK)
            return ShapeProblem(db);
    }
    return {};
}

} // namespace hex::engine
