#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace hex::testing {

// Ways a save file gets hurt, and other programs holding it.

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline constexpr std::size_t kPageSize = 4096;

inline void Scramble(std::string& bytes, std::size_t from, std::size_t count) {
    std::mt19937 random(7);
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(random());
}

// Random bytes over the first page that holds nothing but `fill` after its small header
// (an overflow page of a long value written as fill characters).
inline void ScramblePageOf(const std::filesystem::path& file, char fill) {
    std::string bytes = FileBytes(file);
    for (std::size_t page = 0; page + kPageSize <= bytes.size(); page += kPageSize) {
        if (bytes.find_first_not_of(fill, page + 8) >= page + kPageSize) {
            Scramble(bytes, page, kPageSize);
            return WriteBytes(file, bytes);
        }
    }
    throw std::runtime_error("no page of the fill character");
}

inline void ScrambleHeader(const std::filesystem::path& file) {
    std::string bytes = FileBytes(file);
    Scramble(bytes, 0, kPageSize);
    WriteBytes(file, bytes);
}

inline void CutInHalf(const std::filesystem::path& file) {
    std::string bytes = FileBytes(file);
    bytes.resize(bytes.size() / 2);
    WriteBytes(file, bytes);
}

// Another program's connection to a save file.
class OtherProgram {
public:
    explicit OtherProgram(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void Run(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
    // Holds the file so that nobody else can read or write it.
    void Lock() {
        Run("PRAGMA locking_mode=EXCLUSIVE");
        Run("BEGIN EXCLUSIVE");
        Run("CREATE TABLE IF NOT EXISTS other(x)");
    }
    // Holds the write lock, as a program in the middle of a long write does: readers go on.
    void HoldWriteLock() { Run("BEGIN IMMEDIATE"); }
    void Unlock() {
        Run("COMMIT");
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

} // namespace hex::testing
