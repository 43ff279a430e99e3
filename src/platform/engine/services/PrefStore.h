#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hex::engine {

// One read of the store: a value, no such key, or a failure to read (which says nothing
// about whether the key holds a value).
struct PrefRead {
    enum class Status { Value, Missing, Error };
    Status status = Status::Missing;
    std::string value;
    std::string error; // what failed, for the caller's log

    bool HasValue() const { return status == Status::Value; }
    bool Failed() const { return status == Status::Error; }
};

// Where the store's writes go.
enum class PrefMode {
    Durable,  // the file in the data folder; every write is on disk when it returns
    ReadOnly, // the file or its folder cannot be written: the run plays on what it holds
    Locked,   // another program holds the file: as ReadOnly until the lock goes, then saved
    Unsaved,  // a write failed (full disk, I/O error): kept in memory, retried, then saved
    Memory,   // no file could be had: the run starts from nothing and keeps nothing
};

// String values under string keys, kept in one SQLite file of the data folder.
// Every Set and Delete is one transaction committed with a full sync before it returns,
// so a crash or power cut leaves each key at its old or its new value, never torn.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr float kRetrySeconds = 2;
    // The longest a write waits for another program's lock before it is held in memory.
    static constexpr int kWriteWaitMilliseconds = 2;

    struct Options {
        // How long to wait at opening for another program's lock.
        int lockWaitMilliseconds = 5000;
    };

    // The store in `folder`/prefs.db. A damaged file is moved aside (prefs.db.broken-N) after
    // every row that can still be read is copied into the new one. A file that cannot be
    // written is read into memory and the run plays on it (see Mode).
    explicit PrefStore(const std::filesystem::path& folder);
    PrefStore(const std::filesystem::path& folder, Options options);
    // A store that lives in memory only.
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Logs nothing: the caller knows what a failure means to it.
    PrefRead Read(std::string_view key) const;
    // The value; nothing when the key is missing or could not be read (see Read).
    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // False (with a logged error) when the value could not be stored. Where the file cannot
    // be written (Mode) the value is kept for this run and true is returned.
    bool Set(std::string_view key, std::string_view value);
    // Stores every pair in one transaction: after a crash all of them hold their old values
    // or all their new ones. False (logged, nothing changed) when it could not.
    bool SetAll(std::span<const std::pair<std::string_view, std::string_view>> entries);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Writes are already on disk when Set returns; Flush is where callers say they rely on it.
    void Flush();
    // Called once a frame with its length: while writes are held in memory (Locked, Unsaved)
    // the file is tried again every kRetrySeconds.
    void RetryWhenDue(float seconds);

    // Every key and its value, ordered by key.
    std::vector<std::pair<std::string, std::string>> Entries() const;

    // Transactions committed so far (each Set, SetAll, Delete and DeleteAll that succeeded).
    std::uint64_t CommitCount() const { return commits; }

    PrefMode Mode() const { return mode; }
    // Why writes are held in memory (Unsaved, or Locked after a write), for the player.
    const std::string& Problem() const { return problem; }
    bool IsPersistent() const { return mode == PrefMode::Durable; }
    // The database file; empty for a store in memory only.
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    enum class OpenResult { Ok, Broken, ReadOnly, Locked, Failed };
    OpenResult OpenFile(const std::filesystem::path& path, int lockWait, std::string& error);
    // A log that belongs to another database would replace the save: it is moved aside.
    static void SetAsideForeignLog(const std::filesystem::path& file);
    void GiveIdentity();
    void OpenFolder(const std::filesystem::path& folder, const Options& options);
    // Moves a damaged file aside and starts a new one from what could be read of it.
    bool Salvage(const std::filesystem::path& file, const std::string& why);
    // Plays on a copy in memory of what the file holds.
    void PlayOnCopy(const std::filesystem::path& file, PrefMode copyMode);
    void OpenInMemory();
    // False when the open database has no table the store can use.
    bool Prepare();
    void Close();
    bool Step(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    bool Execute(const char* sql, std::string_view what);
    // Keeps the code and message of the call that just failed.
    void NoteFailure();
    // Runs `body` in one write transaction; false (rolled back) when any part failed.
    bool Transaction(const std::function<bool()>& body);
    bool WriteAll(std::span<const std::pair<std::string_view, std::string_view>> entries);
    bool ListEntries(std::vector<std::pair<std::string, std::string>>& entries) const;
    // Runs `write`; when the file refuses it (lock, full disk, I/O error) the store goes on
    // in memory and runs it there. Counts the commit and keeps the keys unsaved if held.
    bool Commit(std::span<const std::string_view> keys, bool deleteAll,
                const std::function<bool()>& write);
    // After a failed write of a durable store: a copy in memory of what the file holds, and
    // the mode the failure calls for. False for a failure that holding would not mend.
    bool HoldInMemory();
    // After a write held in memory: marks the keys unsaved and tries to save everything
    // unsaved to the file.
    void KeepUnsaved(std::span<const std::string_view> keys, bool deleteAll);
    bool TryResume();

    sqlite3* db = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    PrefMode mode = PrefMode::Memory;
    std::filesystem::path filePath;
    std::uint64_t commits = 0;
    int lastFailure = 0;
    std::string lastError;
    std::string problem;
    // The statement that writes the file's identity again in each write; empty in memory.
    std::string stamp;
    float retryIn = kRetrySeconds;
    // Keys written in memory but not yet to the locked file.
    std::set<std::string, std::less<>> unsaved;
    bool unsavedDeleteAll = false;
};

} // namespace hex::engine
