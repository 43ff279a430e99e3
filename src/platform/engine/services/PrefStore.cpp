/*
 * Keeps string keys and values in one SQLite table and goes on working when its file cannot be
 * written. Opening a folder ends in a durable file, a fresh file filled from a damaged one, or a
 * database in memory. Writes go through Commit, which runs one transaction and, when a durable
 * file refuses it for a passing reason, moves the rows into memory and runs it again. Keys changed
 * while the file is locked or unwritable are collected, and TryResume later replays them into the
 * file and takes over that connection. The connection, its prepared statements, the mode and the
 * path belong together and are replaced together.
 */
#include "platform/engine/services/PrefStore.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefFile.h"
#include "platform/engine/services/PrefTable.h"

#include <functional>
#include <random>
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
    // Stays null when preparing fails; sqlite3_finalize accepts null, so one exit serves success
    // and failure.
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied here. A NULL column gives a null pointer, from which no std::string may be
            // built.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            firstColumn = text ? text : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            // A statement without a row is a success too, and firstColumn then keeps what the
            // caller put there.
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive
    // until the statement has been stepped. The explicit length is needed because a view need not
    // end in a zero byte.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// Counts up to the first free name, so a file set aside earlier is not overwritten: with
// "prefs.db.broken-1" present, "prefs.db" gives "prefs.db.broken-2".
std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate =
            WithSuffix(file, (".broken-" + std::to_string(n)).c_str());
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
}

// A file SQLite could open for writing may still sit in a folder where its log cannot be made.
// A file or folder without any write permission counts as read-only even for a user whom the
// system would let write (root): the player marked the save as not to be changed.
bool CanWrite(const std::filesystem::path& path) {
    std::error_code ec;
    const auto permissions = std::filesystem::status(path, ec).permissions();
    using std::filesystem::perms;
    // For a file with mode 0444, root passes the access test, but 0444 and the three write bits
    // (0222) have nothing in common, so the result is still false. A failed status call also
    // counts as not writable.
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
    // A page that has not defined hexWriteBack is left alone.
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

// Holds either an open db, which the receiver must close or take over, or a null db with failure
// and error filled in.
struct Connection {
    sqlite3* db = nullptr;
    int failure = SQLITE_OK; // the first failing code
    std::string error;
};

// Opens `path` for writing with the store's settings; on failure db is null.
Connection OpenWritable(const std::filesystem::path& path, bool create, int lockWait, bool check) {
    Connection connection;
    // Without the create flag a missing file makes the open fail instead of leaving a new, empty
    // database in its place.
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int code = sqlite3_open_v2(path.c_str(), &connection.db, flags, nullptr);
    auto fail = [&](int failed) {
        connection.failure = failed;
        // The message lives in the connection, so it is copied before the close. SQLite can hand
        // back a connection even when opening failed, which is why it is closed here as well.
        connection.error = connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(failed);
        sqlite3_close(connection.db);
        connection.db = nullptr;
        return connection;
    };
    if (code != SQLITE_OK)
        return fail(code);
    // Failures now carry detail in the higher bits, so code that compares them with a primary code
    // must mask with 0xff first.
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, lockWait);
    // SQLite falls back to a read-only connection when the system refuses writing, and still
    // reports success; without this question the refusal would only show at a later write.
    if (sqlite3_db_readonly(connection.db, "main") == 1)
        return fail(SQLITE_READONLY);
    // A table of another shape, or something else in its place, is damage; found before
    // anything is changed, so the file is set aside as it was.
    if (const std::string problem = PrefTableProblem(connection.db); !problem.empty()) {
        fail(SQLITE_CORRUPT);
        // Set after fail(), which fills error with SQLite's own last message.
        connection.error = "the key table cannot be used: " + problem;
        return connection;
    }
    std::string mode;
    if ((code = RunPragma(connection.db, kJournalPragma, mode)) != SQLITE_OK)
        return fail(code);
    // When SQLite cannot switch the journal it answers with the mode still in force rather than an
    // error. The store works in that mode too, so this is only a warning.
    if (mode != kJournalMode)
        Log::Warning("Preference store: " + std::string(kJournalName) +
                     " unavailable, using journal mode " + mode);
    // With a write-ahead log, FULL syncs the log at each commit; a lower setting could lose the
    // last commits in a power cut.
    std::string unused;
    if ((code = RunPragma(connection.db, "PRAGMA synchronous=FULL", unused)) != SQLITE_OK)
        return fail(code);
    // Runs on files that already have the table as well as on new ones.
    if ((code = RunPragma(connection.db, kPrefCreateTable, unused)) != SQLITE_OK)
        return fail(code);
    if (check) {
        std::string result;
        // A sound database answers with the single row "ok". Otherwise the first row describes a
        // problem, and that row is what ends up in the error.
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
    // The last chance for changes kept in memory.
    if (mode == PrefMode::Locked || mode == PrefMode::Unsaved)
        TryResume();
    // If TryResume succeeded, db is now the file's connection, otherwise still the one in memory;
    // Close releases either.
    Close();
}

// Picks the mode the store starts in. A file that exists but cannot be written is still read into
// memory, so its keys are available; the empty store in memory is for a folder that holds nothing
// to read.
void PrefStore::OpenFolder(const std::filesystem::path& folder, const Options& options) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code ec;
    // Asked before OpenFile, which creates a missing file; the last cases below need to know
    // whether there was something to read.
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
    // A folder that already exists is not an error here.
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
        // Salvage returns false only when the damaged file could not be renamed. It is then still
        // in its place, so its readable rows are played on as a copy.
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

// Turns SQLite's codes into what the caller can do about them. On Ok the connection and statements
// are ready, but mode and filePath are left for the caller to set; after any other result db is
// null.
PrefStore::OpenResult PrefStore::OpenFile(const std::filesystem::path& path, int lockWait,
                                          std::string& error) {
    Close();
    // Has to come before the open, because SQLite reads a database through the log lying beside
    // it.
    SetAsideForeignLog(path);
    Connection connection = OpenWritable(path, true, lockWait, true);
    if (!connection.db) {
        error = connection.error;
        // The mask drops the detail of an extended code: SQLITE_READONLY_DIRECTORY is 1544, and
        // 1544 & 0xff is 8, SQLITE_READONLY.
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
    // A write never holds the frame waiting for another program: a held lock is the locked
    // mode (see HoldInMemory).
    sqlite3_busy_timeout(db, kWriteWaitMilliseconds);
    // A table of another shape, or a view in its place, cannot take the store's statements.
    if (!Prepare()) {
        // The message is taken before Close destroys the connection it belongs to.
        error = std::string("the key table cannot be used: ") + sqlite3_errmsg(db);
        Close();
        return OpenResult::Broken;
    }
    GiveIdentity();
    return OpenResult::Ok;
}

void PrefStore::SetAsideForeignLog(const std::filesystem::path& file) {
    if (!LogIsForeign(file))
        return;
    const std::filesystem::path log = WithSuffix(file, "-wal");
    const std::filesystem::path aside = AsideName(log);
    std::error_code ec;
    std::filesystem::rename(log, aside, ec);
    std::error_code ignored;
    // The -shm file is only an index of the log, which SQLite builds again when needed, so it is
    // removed and not kept.
    std::filesystem::remove(WithSuffix(file, "-shm"), ignored);
    if (ec) {
        Log::Error("Preference store: the log " + Quoted(log) +
                   " belongs to another database and cannot be moved aside (" + ec.message() + ")");
        return;
    }
    Log::Error("Preference store: the log " + Quoted(log) + " belongs to another database; " +
               "moved it to " + Quoted(aside) + " and kept the save in " + Quoted(file));
}

// Once per file: its identity is set and copied into the file itself, where a log of another
// database cannot change it. Every write then stamps it into the log too (see Transaction).
void PrefStore::GiveIdentity() {
    // An empty stamp makes Transaction skip the marking, so when the identity cannot be read or
    // set, writes still go through without it.
    stamp.clear();
    std::string held;
    if (RunPragma(db, "PRAGMA user_version", held) != SQLITE_OK)
        return;
    std::string unused;
    if (held == "0") {
        std::random_device random;
        // The mask keeps 31 bits, so the number fits a non-negative int32, and the last bit is set
        // so that it is never 0, which stands for no identity. A draw of 6 becomes 7; 0x80000000
        // becomes 0 and then 1.
        held = std::to_string(static_cast<std::int32_t>(random() & 0x7fffffff) | 1);
        if (RunPragma(db, ("PRAGMA user_version = " + held).c_str(), unused) != SQLITE_OK)
            return;
        // With a write-ahead log the new identity sits in the log until a checkpoint copies it
        // into the file.
        RunPragma(db, "PRAGMA wal_checkpoint(TRUNCATE)", unused);
    }
    stamp = "PRAGMA user_version = " + held;
}

// Reads what it can, moves the file away, opens a new one under the old name and stores the rows
// there. Returns false only when the move failed; true can also mean that the new file could not
// be opened and the store is in memory.
bool PrefStore::Salvage(const std::filesystem::path& file, const std::string& why) {
    // Read before the rename, while the file and its log still lie side by side under their usual
    // names.
    PrefFileContents contents = ReadPrefFile(file);
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return false;
    // A log beside a broken file belongs to it, not to the fresh database.
    std::error_code ignored;
    // SQLite finds a log by the name of its database, so the log follows as
    // "prefs.db.broken-1-wal". Having no log to move is fine.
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
    // These views point into contents, which must live until WriteAll returns.
    std::vector<std::pair<std::string_view, std::string_view>> rows(contents.rows.begin(),
                                                                    contents.rows.end());
    // WriteAll is called directly, so the recovered rows do not count as a commit and a failure
    // does not move the store into memory.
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

// Fills a database in memory with the file's readable rows. They are written past Commit, so they
// are not taken for changes of this run that would have to be saved back.
void PrefStore::PlayOnCopy(const std::filesystem::path& file, PrefMode copyMode) {
    PrefFileContents contents = ReadPrefFile(file);
    OpenInMemory();
    std::vector<std::pair<std::string_view, std::string_view>> rows(contents.rows.begin(),
                                                                    contents.rows.end());
    WriteAll(rows);
    // Set after OpenInMemory, which resets both the mode and the path.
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

// Replaces whatever was open with an empty database. A caller that wants another mode or a path
// sets them afterwards; the collected unsaved keys are not touched.
void PrefStore::OpenInMemory() {
    Close();
    std::string unused;
    // Only a machine out of memory fails here; every call then fails (and is logged) instead
    // of stopping the game.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        RunPragma(db, kPrefCreateTable, unused) != SQLITE_OK || !Prepare()) {
        Log::Error(std::string("Preference store: cannot keep keys in memory: ") +
                   sqlite3_errmsg(db));
    }
    stamp.clear();
    mode = PrefMode::Memory;
    filePath.clear();
}

// The statements belong to the current connection, so this must run again each time db changes.
// The persistent flag tells SQLite that they will be kept and reused for long.
bool PrefStore::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare(kPrefSelect, getStatement) && prepare(kPrefUpsert, setStatement) &&
           prepare(kPrefDelete, deleteStatement);
}

void PrefStore::Close() {
    for (sqlite3_stmt** statement : {&getStatement, &setStatement, &deleteStatement}) {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        // Setting them to null lets Close run twice in a row.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

// Runs a statement that returns no rows, with its parameters already bound by the caller.
bool PrefStore::Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE)
        NoteFailure();
    // Needed after failure too, since SQLite rejects new bindings on a statement that was stepped
    // and not reset.
    sqlite3_reset(statement);
    if (code == SQLITE_DONE)
        return true;
    Log::Error("Preference store: cannot " + std::string(what) + " \"" + std::string(key) +
               "\": " + lastError);
    return false;
}

// Keeps the code by which HoldInMemory decides, and the text for the log. It must run before
// another call on db replaces them.
void PrefStore::NoteFailure() {
    lastFailure = sqlite3_extended_errcode(db);
    lastError = sqlite3_errmsg(db);
}

// Tells a missing key from a failed read, which Get and Has do not. Although const, it steps the
// shared getStatement, so it must leave it reset for the next caller.
PrefRead PrefStore::Read(std::string_view key) const {
    BindText(getStatement, 1, key);
    PrefRead read;
    int code = sqlite3_step(getStatement);
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(getStatement, 0));
        read.status = PrefRead::Status::Value;
        // The length comes from SQLite and not from a search for a zero byte, so a value with zero
        // bytes inside is returned whole. The copy is made before the reset, which ends the life
        // of the text.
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
    // A member of a local is not moved on return by itself; without the move the value would be
    // copied.
    return std::move(read.value);
}

bool PrefStore::Has(std::string_view key) const {
    return Read(key).HasValue();
}

bool PrefStore::Execute(const char* sql, std::string_view what) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    NoteFailure();
    Log::Error("Preference store: cannot " + std::string(what) + ": " + lastError);
    return false;
}

// The common path of the changing calls. write may run twice, the second time on another database,
// so it must use the store's current db and statements and hold no copies of them.
bool PrefStore::Commit(std::span<const std::string_view> keys, bool deleteAll,
                       const std::function<bool()>& write) {
    // When a lock stops a Set, the first write fails, HoldInMemory copies the old rows into
    // memory, and the second write puts the new value there.
    if (!write() && !(HoldInMemory() && write()))
        return false;
    // Counts transactions, not keys: a SetAll with five entries adds one.
    ++commits;
    // Comes after the write, because the replay it may start reads the new values from the
    // database in memory.
    KeepUnsaved(keys, deleteAll);
    Committed();
    return true;
}

bool PrefStore::Set(std::string_view key, std::string_view value) {
    const std::pair<std::string_view, std::string_view> entry{key, value};
    return Commit({&key, 1}, false, [&] { return WriteAll({&entry, 1}); });
}

// The identity goes into every write's log pages, so a log always carries the identity of
// the file it belongs to.
bool PrefStore::Transaction(const std::function<bool()>& body) {
    // SQLite may already have rolled back on its own after some failures.
    auto undo = [&] {
        // Autocommit is on when no transaction is open. A ROLLBACK would then fail, and its error
        // would replace the one HoldInMemory has to judge.
        if (!sqlite3_get_autocommit(db))
            Execute("ROLLBACK", "undo a failed write");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so another program's lock shows here, before a row
    // is changed.
    if (!Execute("BEGIN IMMEDIATE", "start a write"))
        return false;
    if ((!stamp.empty() && !Execute(stamp.c_str(), "mark a write")) || !body())
        return undo();
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused, hence the undo.
    if (!Execute("COMMIT", "commit a write"))
        return undo();
    return true;
}

// Stores all entries or none: the first failing one makes Transaction roll back those before it.
bool PrefStore::WriteAll(std::span<const std::pair<std::string_view, std::string_view>> entries) {
    return Transaction([&] {
        for (const auto& [key, value] : entries) {
            BindText(setStatement, 1, key);
            BindText(setStatement, 2, value);
            if (!Step(setStatement, "store", key))
                return false;
        }
        return true;
    });
}

bool PrefStore::SetAll(std::span<const std::pair<std::string_view, std::string_view>> entries) {
    // Commit needs only the names; a later replay takes the values from memory.
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return Commit(keys, false, [&] { return WriteAll(entries); });
}

bool PrefStore::Delete(std::string_view key) {
    return Commit({&key, 1}, false, [&] {
        // SQLite reports a delete that matches no row as done, so deleting an absent key succeeds
        // and counts as a commit.
        return Transaction([&] {
            BindText(deleteStatement, 1, key);
            return Step(deleteStatement, "delete", key);
        });
    });
}

bool PrefStore::DeleteAll() {
    return Commit({}, true, [&] {
        return Transaction([&] { return Execute("DELETE FROM prefs", "delete every key"); });
    });
}

// No write waits in a queue; each call has run its own transaction by the time it returns.
void PrefStore::Flush() {}

// Moves a durable store into memory when the last write failed for a reason that may pass: a lock
// gives Locked; a full disk, an I/O error or a refused file gives Unsaved. For other codes it
// returns false and the write simply fails.
bool PrefStore::HoldInMemory() {
    // In the other modes db is already a database in memory, and copying it would not help the
    // write.
    if (mode != PrefMode::Durable)
        return false;
    PrefMode held;
    switch (lastFailure & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        held = PrefMode::Locked;
        break;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        held = PrefMode::Unsaved;
        break;
    default:
        return false;
    }
    // Copied because OpenInMemory clears filePath, and a failure while filling the new database
    // would replace lastError.
    const std::filesystem::path path = filePath;
    const std::string why = lastError;
    std::vector<std::pair<std::string, std::string>> rows;
    // The open connection can often still read when it cannot write. If listing breaks off, the
    // partial rows are replaced by those from a private copy of the file.
    if (!ListEntries(rows))
        rows = ReadPrefFile(path).rows;
    OpenInMemory();
    std::vector<std::pair<std::string_view, std::string_view>> views(rows.begin(), rows.end());
    WriteAll(views);
    mode = held;
    filePath = path;
    problem = why;
    retryIn = kRetrySeconds;
    Log::Error("Preference store: cannot write " + Quoted(path) + " (" + why +
               "); keeping this run's changes in memory and saving them once it can");
    return true;
}

// Remembers which keys changed, not their values. Does nothing while the store is durable or has
// no file to return to.
void PrefStore::KeepUnsaved(std::span<const std::string_view> keys, bool deleteAll) {
    if (mode != PrefMode::Locked && mode != PrefMode::Unsaved)
        return;
    if (deleteAll) {
        // The file will be emptied before the replay, so earlier names no longer matter. After Set
        // a, DeleteAll, Set b, only b is listed, and the file ends up holding b alone.
        unsaved.clear();
        unsavedDeleteAll = true;
    }
    for (std::string_view key : keys)
        unsaved.emplace(key);
    // Each write tries the file at once instead of waiting for the timer.
    TryResume();
}

void PrefStore::RetryWhenDue(float seconds) {
    if (mode != PrefMode::Locked && mode != PrefMode::Unsaved)
        return;
    // With 1.0 left, calls of 0.4 leave 0.6, 0.2 and then -0.2, so the third call tries.
    retryIn -= seconds;
    if (retryIn > 0)
        return;
    // Set before the attempt, so a failed one waits a whole interval again.
    retryIn = kRetrySeconds;
    TryResume();
}

// Replays this run's changes into the file in one transaction, then makes that connection the
// store's own. Until the COMMIT succeeds, the database in memory and the list of keys stay as they
// are, so a later attempt starts from the same state. Keys not on the list keep what the file
// holds, unless everything was deleted.
bool PrefStore::TryResume() {
    // Does not create a missing file, wait for a lock or run the integrity check, as this can be
    // called during play.
    Connection file = OpenWritable(filePath, false, 0, false);
    if (!file.db)
        return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_exec(file.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(file.db, kPrefUpsert, -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(file.db, kPrefDelete, -1, &remove, nullptr) == SQLITE_OK;
    std::string identity;
    // Marks this write as Transaction does. The identity is read from the file because stamp was
    // cleared when the store went into memory.
    if (ok && RunPragma(file.db, "PRAGMA user_version", identity) == SQLITE_OK && identity != "0")
        ok = sqlite3_exec(file.db, ("PRAGMA user_version = " + identity).c_str(), nullptr, nullptr,
                          nullptr) == SQLITE_OK;
    // Must precede the loop, or it would delete the keys just replayed.
    if (ok && unsavedDeleteAll)
        ok = sqlite3_exec(file.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto key = unsaved.begin(); ok && key != unsaved.end(); ++key) {
        // db is still the database in memory here, so this reads the run's latest value.
        PrefRead held = Read(*key);
        sqlite3_stmt* statement = held.HasValue() ? upsert : remove;
        BindText(statement, 1, *key);
        if (held.HasValue())
            BindText(statement, 2, held.value);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    // Both must be gone before sqlite3_close below; one that was not prepared is null, which is
    // accepted.
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    ok = ok && sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Closing rolls back the transaction still open, so the file keeps its former rows.
        sqlite3_close(file.db);
        return false;
    }
    // Logged before the mode and the list of keys are reset, since the text uses both.
    Log::Info("Preference store: " +
              (mode == PrefMode::Locked ? "the lock on " + Quoted(filePath) + " is gone"
                                        : Quoted(filePath) + " can be written again") +
              "; saved " + std::to_string(unsaved.size()) + " keys of this run and saving again");
    std::filesystem::path path = filePath;
    Close();
    // The store owns this connection from here on, so it is not closed in this method.
    db = file.db;
    sqlite3_busy_timeout(db, kWriteWaitMilliseconds);
    Prepare();
    GiveIdentity();
    filePath = path;
    mode = PrefMode::Durable;
    problem.clear();
    unsaved.clear();
    unsavedDeleteAll = false;
    return true;
}

// If listing fails midway, the rows read until then are returned and the failure is only logged.
std::vector<std::pair<std::string, std::string>> PrefStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    ListEntries(entries);
    return entries;
}

bool PrefStore::ListEntries(std::vector<std::pair<std::string, std::string>>& entries) const {
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null; stepping null returns an error code, so the loop
    // is skipped and the result is false.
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
    // The loop also ends on an error, with part of the rows already added, so only SQLITE_DONE
    // means the list is complete.
    const bool listed = code == SQLITE_DONE;
    if (!listed)
        Log::Error(std::string("Preference store: cannot list keys: ") + sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return listed;
}

} // namespace hex::engine
