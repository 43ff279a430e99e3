#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hex::engine {

// String values under string keys, kept in one SQLite file of the data folder.
// Every Set and Delete is one transaction committed with a full sync before it returns,
// so a crash or power cut leaves each key at its old or its new value, never torn.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // The store in `folder`/prefs.db. A folder that cannot be written gives a store that
    // lives in memory for the run; a file that is not a database is moved aside.
    explicit PrefStore(const std::filesystem::path& folder);
    // A store that lives in memory only.
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // False (with a logged error) when the value could not be stored.
    bool Set(std::string_view key, std::string_view value);
    // Stores every pair in one transaction: after a crash all of them hold their old values
    // or all their new ones. False (logged, nothing changed) when it could not.
    bool SetAll(std::span<const std::pair<std::string_view, std::string_view>> entries);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Writes are already on disk when Set returns; Flush is where callers say they rely on it.
    void Flush();

    // Every key and its value, ordered by key.
    std::vector<std::pair<std::string, std::string>> Entries() const;

    // Transactions committed so far (each Set, SetAll, Delete and DeleteAll that succeeded).
    std::uint64_t CommitCount() const { return commits; }

    bool IsPersistent() const { return persistent; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    enum class OpenResult { Ok, NotADatabase, Failed };
    OpenResult OpenFile(const std::filesystem::path& path, std::string& error);
    void OpenInMemory();
    void Prepare();
    void Close();
    bool Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;
    bool Execute(const char* sql, std::string_view what);

    sqlite3* db = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    bool persistent = false;
    std::filesystem::path filePath;
    std::uint64_t commits = 0;
};

} // namespace hex::engine
