#include "platform/engine/services/PrefFile.h"

#include "platform/engine/services/PrefTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace hex::engine {

namespace {

// A private folder removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hexmosaic-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

std::string Column(sqlite3_stmt* statement, int index) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index))};
}

void NoteProblem(PrefFileContents& contents, const std::string& problem) {
    contents.damaged = true;
    if (contents.problem.empty())
        contents.problem = problem;
}

// The highest rowid, or a generous bound when the table's right edge cannot be read.
sqlite3_int64 HighestRowid(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_int64 highest = 100000;
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        highest = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return highest;
}

// False when the file holds no key table: an empty database (not damaged), or a schema that
// cannot be read (damaged, and nothing can be read).
bool HasTable(sqlite3* db, PrefFileContents& contents) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
        &statement, nullptr);
    bool found = false;
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        found = sqlite3_column_int(statement, 0) > 0;
    } else {
        NoteProblem(contents, sqlite3_errmsg(db));
        contents.unreadable = true;
    }
    sqlite3_finalize(statement);
    return found;
}

// Row by row in rowid order; a seek that meets a damaged page fails for the rows on that
// page only, so the next rowid is tried after it.
void ReadRows(sqlite3* db, PrefFileContents& contents) {
    sqlite3_stmt* statement = nullptr;
    // A table whose column names were damaged is read by the columns' places.
    if (sqlite3_prepare_v2(db,
                           "SELECT rowid, key, value FROM prefs WHERE rowid >= ?1 "
                           "ORDER BY rowid LIMIT 1",
                           -1, &statement, nullptr) != SQLITE_OK &&
        (sqlite3_prepare_v2(db,
                            "SELECT rowid, * FROM prefs WHERE rowid >= ?1 ORDER BY rowid LIMIT 1",
                            -1, &statement, nullptr) != SQLITE_OK ||
         sqlite3_column_count(statement) < 3)) {
        NoteProblem(contents, sqlite3_errmsg(db));
        contents.unreadable = true;
        sqlite3_finalize(statement);
        return;
    }
    const sqlite3_int64 highest = HighestRowid(db);
    // A damaged page holds a few hundred rows at most; past that the table itself is gone.
    constexpr int kMostFailuresInARow = 1024;
    int failuresInARow = 0;
    for (sqlite3_int64 next = 1; next <= highest && failuresInARow < kMostFailuresInARow;) {
        sqlite3_bind_int64(statement, 1, next);
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            sqlite3_int64 rowid = sqlite3_column_int64(statement, 0);
            contents.rows.emplace_back(Column(statement, 1), Column(statement, 2));
            next = rowid + 1;
            failuresInARow = 0;
        } else if (code == SQLITE_DONE) {
            sqlite3_reset(statement);
            break;
        } else {
            NoteProblem(contents, sqlite3_errmsg(db));
            ++contents.unreadableRows;
            ++failuresInARow;
            ++next;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    // Every rowid whose seek failed counts as an unreadable row, rowids that never held a
    // row included: the count is an upper bound, for the log.
    std::sort(contents.rows.begin(), contents.rows.end());
}

// The keys the key index still names, to tell which rows were lost.
void FindLostKeys(sqlite3* db, PrefFileContents& contents) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    std::set<std::string> found;
    for (const auto& row : contents.rows)
        found.insert(row.first);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string key = Column(statement, 0);
        if (!found.contains(key))
            contents.lostKeys.push_back(std::move(key));
    }
    sqlite3_finalize(statement);
}

// A file cut short still names its old page count, and SQLite then refuses to read even the
// pages that are there; the copy is told its real length (in whole pages).
void FitPageCount(const std::filesystem::path& copy) {
    std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char header[100];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0) {
        return;
    }
    std::uint32_t pageSize = (header[16] << 8) | header[17];
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512)
        return;
    const std::uint32_t named =
        (std::uint32_t{header[28]} << 24) | (header[29] << 16) | (header[30] << 8) | header[31];
    std::error_code ec;
    const auto size = std::filesystem::file_size(copy, ec);
    const auto pages = static_cast<std::uint32_t>(size / pageSize);
    if (ec || pages >= named)
        return;
    const unsigned char count[4] = {
        static_cast<unsigned char>(pages >> 24), static_cast<unsigned char>(pages >> 16),
        static_cast<unsigned char>(pages >> 8), static_cast<unsigned char>(pages)};
    file.seekp(28);
    file.write(reinterpret_cast<const char*>(count), sizeof count);
    file.close();
    std::filesystem::resize_file(copy, std::uintmax_t{pages} * pageSize, ec);
}

std::int32_t ReadIdentity(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::int32_t identity = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        identity = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return identity;
}

// The identity of a copy read through its log; nothing when it cannot be opened.
std::optional<std::int32_t> IdentityThroughLog(const std::filesystem::path& copy) {
    sqlite3* db = nullptr;
    std::optional<std::int32_t> identity;
    // Closing must not copy a foreign log into the file.
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK)
        identity = ReadIdentity(db);
    sqlite3_close(db);
    return identity;
}

bool HasLog(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(WithSuffix(file, "-wal"), ec);
    return !ec && size > 32; // more than the log's header
}

} // namespace

std::int32_t IdentityInFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[64];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0)
        return 0;
    return static_cast<std::int32_t>((std::uint32_t{header[60]} << 24) | (header[61] << 16) |
                                     (header[62] << 8) | header[63]);
}

bool LogIsForeign(const std::filesystem::path& file) {
    const std::int32_t own = IdentityInFile(file);
    if (own == 0 || !HasLog(file))
        return false;
    ScratchFolder scratch;
    if (scratch.path.empty())
        return false;
    const std::filesystem::path copy = scratch.path / file.filename();
    std::error_code ec;
    std::filesystem::copy_file(file, copy, ec);
    if (!ec)
        std::filesystem::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
    if (ec)
        return false;
    const std::optional<std::int32_t> read = IdentityThroughLog(copy);
    return read && *read != own;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

PrefFileContents ReadPrefFile(const std::filesystem::path& file) {
    PrefFileContents contents;
    auto fail = [&](const std::string& problem) {
        NoteProblem(contents, problem);
        contents.unreadable = true;
        return contents;
    };
    ScratchFolder scratch;
    if (scratch.path.empty())
        return fail("no temporary folder for a copy");
    const std::filesystem::path copy = scratch.path / file.filename();
    std::error_code ec;
    std::filesystem::copy_file(file, copy, ec);
    if (ec)
        return fail(ec.message());
    FitPageCount(copy);
    // Writes committed to the log count; the copy of the log is replayed into the copy only.
    // A log of another database is left out.
    std::filesystem::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
    if (const std::int32_t own = IdentityInFile(copy); own != 0 && HasLog(copy)) {
        if (const auto read = IdentityThroughLog(copy); read && *read != own) {
            std::filesystem::remove(WithSuffix(copy, "-wal"), ec);
            std::filesystem::remove(WithSuffix(copy, "-shm"), ec);
            NoteProblem(contents, "the log beside it belongs to another database; read without it");
        }
    }

    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        std::string problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return fail(problem);
    }
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!text || std::string_view(text) != "ok")
            NoteProblem(contents, std::string("integrity check: ") + (text ? text : ""));
    } else {
        NoteProblem(contents, sqlite3_errmsg(db));
    }
    sqlite3_finalize(check);
    if (HasTable(db, contents))
        ReadRows(db, contents);
    if (const std::string problem = PrefTableProblem(db); !problem.empty())
        NoteProblem(contents, "the key table cannot be used: " + problem);
    if (contents.damaged)
        FindLostKeys(db, contents);
    sqlite3_close(db);
    return contents;
}

} // namespace hex::engine
