#include "platform/engine/services/PrefStore.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefFile.h"

#include <cassert>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hex::engine {

namespace {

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
        std::filesystem::path candidate =
            WithSuffix(file, (".broken-" + std::to_string(n)).c_str());
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
}

const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
const char* kUpsert = "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// A file SQLite could open for writing may still sit in a folder where its log cannot be made.
// A file or folder without any write permission counts as read-only even for a user whom the
// system would let write (root): the player marked the save as not to be changed.
bool CanWrite(const std::filesystem::path& path) {
    std::error_code ec;
    const auto permissions = std::filesystem::status(path, ec).permissions();
    using std::filesystem::perms;
    return !ec && ::access(path.c_str(), W_OK) == 0 &&
           (permissions & (perms::owner_write | perms::group_write | perms::others_write)) !=
               perms::none;
}

#ifdef __EMSCRIPTEN__
// The web page's file system has no shared memory for a write-ahead log, and only the
// committed file is written back to the browser's storage: a rollback journal that is gone
// once each write commits.
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
constexpr const char* kJournalName = "rollback journal";

// The page copies the data folder to the browser's storage (IndexedDB) after a commit.
void Committed() {
    EM_ASM({
        if (Module.hexWriteBack)
            Module.hexWriteBack();
    });
}
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
constexpr const char* kJournalName = "write-ahead log";

// Each commit is on disk when it returns.
void Committed() {}
#endif

struct Connection {
    sqlite3* db = nullptr;
    int failure = SQLITE_OK; // the first failing code
    std::string error;
};

// Opens `path` for writing with the store's settings; on failure db is null.
Connection OpenWritable(const std::filesystem::path& path, bool create, int lockWait, bool check) {
    Connection connection;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int code = sqlite3_open_v2(path.c_str(), &connection.db, flags, nullptr);
    auto fail = [&](int failed) {
        connection.failure = failed;
        connection.error = connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(failed);
        sqlite3_close(connection.db);
        connection.db = nullptr;
        return connection;
    };
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, lockWait);
    if (sqlite3_db_readonly(connection.db, "main") == 1)
        return fail(SQLITE_READONLY);
    std::string mode;
    if ((code = RunPragma(connection.db, kJournalPragma, mode)) != SQLITE_OK)
        return fail(code);
    if (mode != kJournalMode)
        Log::Warning("Preference store: " + std::string(kJournalName) +
                     " unavailable, using journal mode " + mode);
    std::string unused;
    if ((code = RunPragma(connection.db, "PRAGMA synchronous=FULL", unused)) != SQLITE_OK)
        return fail(code);
    if ((code = RunPragma(connection.db, kCreateTable, unused)) != SQLITE_OK)
        return fail(code);
    if (check) {
        std::string result;
        if ((code = RunPragma(connection.db, "PRAGMA quick_check", result)) != SQLITE_OK)
            return fail(code);
        if (result != "ok") {
            fail(SQLITE_CORRUPT);
            connection.error = "integrity check: " + result;
        }
    }
    return connection;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace

PrefStore::PrefStore() {
    OpenInMemory();
}

PrefStore::PrefStore(const std::filesystem::path& folder) : PrefStore(folder, Options{}) {}

PrefStore::PrefStore(const std::filesystem::path& folder, Options options) {
    OpenFolder(folder, options);
}

PrefStore::~PrefStore() {
    Close();
}

void PrefStore::OpenFolder(const std::filesystem::path& folder, const Options& options) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    auto inMemory = [&](const std::string& why) {
        Log::Error("Preference store: cannot write the data folder " + Quoted(folder) + " (" + why +
                   "); nothing will be saved after this run");
        OpenInMemory();
    };
    auto readOnly = [&](const std::string& why) {
        Log::Error("Preference store: cannot write " + Quoted(file) + " (" + why +
                   "); playing on what it holds, and nothing will be saved");
        PlayOnCopy(file, PrefMode::ReadOnly);
    };
    if (exists && (!CanWrite(file) || !CanWrite(folder)))
        return readOnly("the file or its folder is read-only");
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return inMemory(ec.message());

    std::string error;
    switch (OpenFile(file, options.lockWaitMilliseconds, error)) {
    case OpenResult::Ok:
        mode = PrefMode::Durable;
        filePath = file;
        return;
    case OpenResult::Broken:
        if (!Salvage(file, error))
            readOnly(error + ", and it cannot be moved aside");
        return;
    case OpenResult::Locked:
        Log::Error("Preference store: " + Quoted(file) + " is locked by another program (" + error +
                   "); playing on what it holds, and saving once the lock is gone");
        PlayOnCopy(file, PrefMode::Locked);
        return;
    case OpenResult::ReadOnly:
    case OpenResult::Failed:
        if (exists)
            return readOnly(error);
        return inMemory(error);
    }
}

PrefStore::OpenResult PrefStore::OpenFile(const std::filesystem::path& path, int lockWait,
                                          std::string& error) {
    Close();
    Connection connection = OpenWritable(path, true, lockWait, true);
    if (!connection.db) {
        error = connection.error;
        switch (connection.failure & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Broken;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Locked;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return OpenResult::ReadOnly;
        default:
            return OpenResult::Failed;
        }
    }
    db = connection.db;
    Prepare();
    return OpenResult::Ok;
}

bool PrefStore::Salvage(const std::filesystem::path& file, const std::string& why) {
    PrefFileContents contents = ReadPrefFile(file);
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return false;
    // A log beside a broken file belongs to it, not to the fresh database.
    std::error_code ignored;
    std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ignored);
    std::filesystem::remove(WithSuffix(file, "-shm"), ignored);

    std::string error;
    if (OpenFile(file, 0, error) != OpenResult::Ok) {
        Log::Error("Preference store: cannot start afresh after moving " + Quoted(file) + " to " +
                   Quoted(aside) + " (" + error + "); nothing will be saved");
        OpenInMemory();
        return true;
    }
    mode = PrefMode::Durable;
    filePath = file;
    std::vector<std::pair<std::string_view, std::string_view>> rows(contents.rows.begin(),
                                                                    contents.rows.end());
    if (!rows.empty() && !WriteAll(rows))
        Log::Error("Preference store: the keys read from the damaged file could not be stored");

    std::string report = "Preference store: " + Quoted(file) + " is damaged (" + why +
                         "); moved it to " + Quoted(aside) + " and started afresh with the " +
                         std::to_string(contents.rows.size()) + " keys that could be read";
    if (contents.unreadable)
        report += " (nothing could be read: " + contents.problem + ")";
    if (!contents.lostKeys.empty()) {
        report += "; lost:";
        for (const std::string& key : contents.lostKeys)
            report += " \"" + key + "\"";
    }
    if (contents.unreadableRows > 0)
        report +=
            "; " + std::to_string(contents.unreadableRows) + " row positions could not be read";
    Log::Error(report);
    return true;
}

void PrefStore::PlayOnCopy(const std::filesystem::path& file, PrefMode copyMode) {
    PrefFileContents contents = ReadPrefFile(file);
    OpenInMemory();
    std::vector<std::pair<std::string_view, std::string_view>> rows(contents.rows.begin(),
                                                                    contents.rows.end());
    WriteAll(rows);
    mode = copyMode;
    filePath = file;
    if (contents.damaged) {
        Log::Error("Preference store: " + Quoted(file) + " is damaged (" + contents.problem +
                   "); read " + std::to_string(contents.rows.size()) + " keys of it");
    } else {
        Log::Info("Preference store: read " + std::to_string(contents.rows.size()) + " keys of " +
                  Quoted(file));
    }
}

void PrefStore::OpenInMemory() {
    Close();
    int code =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    assert(code == SQLITE_OK);
    std::string unused;
    code = RunPragma(db, kCreateTable, unused);
    assert(code == SQLITE_OK);
    (void)code;
    Prepare();
    mode = PrefMode::Memory;
    filePath.clear();
}

void PrefStore::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        assert(code == SQLITE_OK);
        (void)code;
    };
    prepare("SELECT value FROM prefs WHERE key = ?1", getStatement);
    prepare(kUpsert, setStatement);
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

PrefRead PrefStore::Read(std::string_view key) const {
    BindText(getStatement, 1, key);
    PrefRead read;
    int code = sqlite3_step(getStatement);
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(getStatement, 0));
        read.status = PrefRead::Status::Value;
        read.value.assign(text ? text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(getStatement, 0)));
    } else if (code != SQLITE_DONE) {
        read.status = PrefRead::Status::Error;
        read.error = sqlite3_errmsg(db);
    }
    sqlite3_reset(getStatement);
    return read;
}

std::optional<std::string> PrefStore::Get(std::string_view key) const {
    PrefRead read = Read(key);
    if (!read.HasValue())
        return std::nullopt;
    return std::move(read.value);
}

bool PrefStore::Has(std::string_view key) const {
    return Read(key).HasValue();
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
    if (stored) {
        KeepUnsaved({&key, 1});
        Committed();
    }
    return stored;
}

bool PrefStore::WriteAll(std::span<const std::pair<std::string_view, std::string_view>> entries) {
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
    return true;
}

bool PrefStore::SetAll(std::span<const std::pair<std::string_view, std::string_view>> entries) {
    if (!WriteAll(entries))
        return false;
    ++commits;
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    KeepUnsaved(keys);
    Committed();
    return true;
}

bool PrefStore::Delete(std::string_view key) {
    BindText(deleteStatement, 1, key);
    bool deleted = Step(deleteStatement, "delete", key);
    commits += deleted;
    if (deleted) {
        KeepUnsaved({&key, 1});
        Committed();
    }
    return deleted;
}

bool PrefStore::DeleteAll() {
    bool deleted = Execute("DELETE FROM prefs", "delete every key");
    commits += deleted;
    if (deleted && mode == PrefMode::Locked) {
        unsaved.clear();
        unsavedDeleteAll = true;
        KeepUnsaved({});
    }
    if (deleted)
        Committed();
    return deleted;
}

void PrefStore::Flush() {}

void PrefStore::KeepUnsaved(std::span<const std::string_view> keys) {
    if (mode != PrefMode::Locked)
        return;
    for (std::string_view key : keys)
        unsaved.emplace(key);
    TryResume();
}

bool PrefStore::TryResume() {
    Connection file = OpenWritable(filePath, false, 0, false);
    if (!file.db)
        return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_exec(file.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(file.db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(file.db, "DELETE FROM prefs WHERE key = ?1", -1, &remove,
                                 nullptr) == SQLITE_OK;
    if (ok && unsavedDeleteAll)
        ok = sqlite3_exec(file.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto key = unsaved.begin(); ok && key != unsaved.end(); ++key) {
        PrefRead held = Read(*key);
        sqlite3_stmt* statement = held.HasValue() ? upsert : remove;
        BindText(statement, 1, *key);
        if (held.HasValue())
            BindText(statement, 2, held.value);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    ok = ok && sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_close(file.db);
        return false;
    }
    Log::Info("Preference store: the lock on " + Quoted(filePath) + " is gone; saved " +
              std::to_string(unsaved.size()) + " keys of this run and saving again");
    std::filesystem::path path = filePath;
    Close();
    db = file.db;
    Prepare();
    filePath = path;
    mode = PrefMode::Durable;
    unsaved.clear();
    unsavedDeleteAll = false;
    return true;
}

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
