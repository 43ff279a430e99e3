#include "platform/engine/services/PrefTable.h"

#include <sqlite3.h>

namespace hex::engine {

std::string PrefTableProblem(sqlite3* db) {
    sqlite3_stmt* named = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1,
                                  &named, nullptr);
    const bool exists = code == SQLITE_OK && sqlite3_step(named) == SQLITE_ROW;
    sqlite3_finalize(named);
    if (code != SQLITE_OK)
        return sqlite3_errmsg(db);
    if (!exists)
        return {};
    for (const char* sql : {kPrefSelect, kPrefUpsert, kPrefDelete}) {
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (code != SQLITE_OK)
            return sqlite3_errmsg(db);
    }
    return {};
}

} // namespace hex::engine
