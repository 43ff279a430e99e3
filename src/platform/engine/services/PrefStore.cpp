#include "platform/engine/services/PrefStore.h"

#include "platform/engine/services/Log.h"

#include <cassert>
#include <sqlite3.h>
#include <system_error>

namespace hex::engine {

namespace {

bool IsBrokenFile(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that may return one text row and hands back that row's first column.
int RunPragma(sqlite3* db, const char* sql, std::string& firstColumn) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            firstColumn = text ? text : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".broken-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

} // namespace

PrefStore::PrefStore() {
    OpenInMemory();
}

PrefStore::PrefStore(const std::filesystem::path& folder) {
    auto fallBack = [&](const std::string& why) {
        Log::Error("Preference store: cannot write the data folder \"" + folder.string() + "\" (" +
                   why + "); nothing will be saved after this run");
        OpenInMemory();
    };

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        fallBack(ec.message());
        return;
    }

    std::filesystem::path file = folder / kFileName;
    std::string error;
    OpenResult result = OpenFile(file, error);
    if (result == OpenResult::NotADatabase) {
        std::filesystem::path aside = AsideName(file);
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            fallBack("\"" + file.string() +
                     "\" is not a database and cannot be moved: " + ec.message());
            return;
        }
        // A log beside a broken file belongs to it, not to the fresh database.
        std::error_code ignored;
        std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ignored);
        std::filesystem::remove(WithSuffix(file, "-shm"), ignored);
        Log::Error("Preference store: \"" + file.string() + "\" is not a database (" + error +
                   "); moved it to \"" + aside.string() + "\" and started afresh");
        result = OpenFile(file, error);
    }
    if (result != OpenResult::Ok) {
        fallBack(error);
        return;
    }
    persistent = true;
    filePath = file;
}

PrefStore::~PrefStore() {
    Close();
}

PrefStore::OpenResult PrefStore::OpenFile(const std::filesystem::path& path, std::string& error) {
    Close();
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failed) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(failed);
        Close();
        return IsBrokenFile(failed) ? OpenResult::NotADatabase : OpenResult::Failed;
    };
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game on the same folder holds its write lock only for one commit.
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        error = "the file is read-only";
        return OpenResult::Failed;
    }

    std::string mode;
    if ((code = RunPragma(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return fail(code);
    if (mode != "wal") {
        Log::Warning("Preference store: write-ahead log unavailable, using journal mode " + mode);
    }
    std::string unused;
    if ((code = RunPragma(db, "PRAGMA synchronous=FULL", unused)) != SQLITE_OK)
        return fail(code);
    if ((code = RunPragma(db,
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                          unused)) != SQLITE_OK) {
        return fail(code);
    }
    std::string check;
    if ((code = RunPragma(db, "PRAGMA quick_check", check)) != SQLITE_OK)
        return fail(code);
    if (check != "ok") {
        error = "integrity check: " + check;
        Close();
        return OpenResult::NotADatabase;
    }
    Prepare();
    return OpenResult::Ok;
}

void PrefStore::OpenInMemory() {
    Close();
    int code =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    assert(code == SQLITE_OK);
    std::string unused;
    code = RunPragma(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                     unused);
    assert(code == SQLITE_OK);
    (void)code;
    Prepare();
    persistent = false;
    filePath.clear();
}

void PrefStore::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        assert(code == SQLITE_OK);
        (void)code;
    };
    prepare("SELECT value FROM prefs WHERE key = ?1", getStatement);
    prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            setStatement);
    prepare("DELETE FROM prefs WHERE key = ?1", deleteStatement);
}

void PrefStore::Close() {
    for (sqlite3_stmt** statement : {&getStatement, &setStatement, &deleteStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

bool PrefStore::Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) const {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (code == SQLITE_DONE)
        return true;
    Log::Error("Preference store: cannot " + std::string(what) + " \"" + std::string(key) +
               "\": " + sqlite3_errmsg(db));
    return false;
}

std::optional<std::string> PrefStore::Get(std::string_view key) const {
    BindText(getStatement, 1, key);
    std::optional<std::string> value;
    int code = sqlite3_step(getStatement);
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(getStatement, 0));
        value.emplace(text ? text : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(getStatement, 0)));
    } else if (code != SQLITE_DONE) {
        Log::Error("Preference store: cannot read \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db));
    }
    sqlite3_reset(getStatement);
    return value;
}

bool PrefStore::Has(std::string_view key) const {
    return Get(key).has_value();
}

bool PrefStore::Execute(const char* sql, std::string_view what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    Log::Error("Preference store: cannot " + std::string(what) + ": " +
               (message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

bool PrefStore::Set(std::string_view key, std::string_view value) {
    BindText(setStatement, 1, key);
    BindText(setStatement, 2, value);
    bool stored = Step(setStatement, "store", key);
    commits += stored;
    return stored;
}

bool PrefStore::SetAll(std::span<const std::pair<std::string_view, std::string_view>> entries) {
    // SQLite may already have rolled back on its own after some failures.
    auto undo = [&] {
        if (!sqlite3_get_autocommit(db))
            Execute("ROLLBACK", "undo a failed write");
        return false;
    };
    if (!Execute("BEGIN IMMEDIATE", "start a write"))
        return false;
    for (const auto& [key, value] : entries) {
        BindText(setStatement, 1, key);
        BindText(setStatement, 2, value);
        if (!Step(setStatement, "store", key))
            return undo();
    }
    if (!Execute("COMMIT", "commit a write"))
        return undo();
    ++commits;
    return true;
}

bool PrefStore::Delete(std::string_view key) {
    BindText(deleteStatement, 1, key);
    bool deleted = Step(deleteStatement, "delete", key);
    commits += deleted;
    return deleted;
}

bool PrefStore::DeleteAll() {
    bool deleted = Execute("DELETE FROM prefs", "delete every key");
    commits += deleted;
    return deleted;
}

void PrefStore::Flush() {}

std::vector<std::pair<std::string, std::string>> PrefStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &statement, nullptr);
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto column = [&](int index) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
        };
        entries.emplace_back(column(0), column(1));
    }
    if (code != SQLITE_DONE)
        Log::Error(std::string("Preference store: cannot list keys: ") + sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return entries;
}

} // namespace hex::engine
