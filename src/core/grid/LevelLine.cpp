/*
 * Turns a line of level text into columns of integers and back. ParseLevelGrid calls
 * ParseLevelLine, which nests ForEachField, commas outside and semicolons inside, and hands each
 * value to ParseLevelValue; the grid check then adds the exact shape and the lower bound. The
 * first fault stops both loops and travels out as an empty optional plus a reason. Nothing is
 * shared between calls.
 */
#include "core/grid/LevelLine.h"

#include "core/grid/HexCell.h"

#include <charconv>

namespace hex::grid {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Empty fields are passed on, not skipped: "1;2;" gives "1", "2" and "", and an empty text gives
// one empty field. A false from `each` ends the walk at once and becomes the result.
template <typename Each> bool ForEachField(std::string_view text, char separator, Each each) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        const std::string_view field = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!each(field)) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        // After a trailing separator `start` equals the text's size, which find and substr both
        // accept; the next round then yields the last, empty field.
        start = end + 1;
    }
}

} // namespace

std::optional<int> ParseLevelValue(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but not a plus, so the plus is removed here. "+-5" would
    // then read as -5, hence the second check.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 with `ptr` short
    // of `end` and is refused here. A number too large for int sets `ec`.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<LevelColumns> ParseLevelLine(std::string_view line, std::string* error) {
    // `error` is written on failure alone; after a success it still holds whatever the caller had
    // in it.
    const auto fail = [&](std::string reason) -> std::optional<LevelColumns> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    if (line.size() > kMaxLineLength) {
        return fail("line of " + std::to_string(line.size()) + " characters, longer than " +
                    std::to_string(kMaxLineLength));
    }
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        return fail("NUL byte at character " + std::to_string(nul + 1));
    }
    LevelColumns columns;
    std::string reason;
    const bool ok = ForEachField(line, ',', [&](std::string_view field) {
        // Checked before the column is added, so nine fields pass and the tenth fails.
        if (static_cast<int>(columns.size()) == kColumns) {
            reason = "more than 9 columns";
            return false;
        }
        // The reference stays valid through the inner walk because no column is added until that
        // walk ends. As the column is already in the list, columns.size() is its 1-based number in
        // the messages, while the row still needs + 1: in "1;2,3;x" the "x" is reported at column
        // 2, row 2.
        std::vector<int>& column = columns.emplace_back();
        return ForEachField(field, ';', [&](std::string_view text) {
            if (static_cast<int>(column.size()) == kRows) {
                reason = "more than 6 rows in column " + std::to_string(columns.size());
                return false;
            }
            const std::optional<int> value = ParseLevelValue(text);
            if (!value) {
                reason = "column " + std::to_string(columns.size()) + ", row " +
                         std::to_string(column.size() + 1) + ": \"" + std::string(text) +
                         "\" is not an integer";
                return false;
            }
            if (*value > kMaxPieceId) {
                reason = "column " + std::to_string(columns.size()) + ", row " +
                         std::to_string(column.size() + 1) + ": value " + std::to_string(*value) +
                         " is above " + std::to_string(kMaxPieceId) + ", the highest piece id";
                return false;
            }
            column.push_back(*value);
            return true;
        });
    });
    if (!ok) {
        return fail(reason);
    }
    return columns;
}

std::optional<LevelColumns> ParseLevelGrid(std::string_view line, std::string* error) {
    std::optional<LevelColumns> columns = ParseLevelLine(line, error);
    if (!columns) {
        return std::nullopt;
    }
    std::string reason;
    // ParseLevelLine has already refused more than 9 columns or 6 rows, so the two shape checks
    // here catch grids that are too small.
    if (static_cast<int>(columns->size()) != kColumns) {
        reason = std::to_string(columns->size()) + " columns, not " + std::to_string(kColumns);
    }
    // Both loops stop once `reason` is set, so the first fault from the left is the one reported,
    // and a column's length is judged before its values.
    for (std::size_t c = 0; c < columns->size() && reason.empty(); ++c) {
        const std::vector<int>& column = (*columns)[c];
        if (static_cast<int>(column.size()) != kRows) {
            reason = "column " + std::to_string(c + 1) + " has " + std::to_string(column.size()) +
                     " values, not " + std::to_string(kRows);
        }
        for (std::size_t r = 0; r < column.size() && reason.empty(); ++r) {
            if (column[r] < -1) {
                reason = "column " + std::to_string(c + 1) + ", row " + std::to_string(r + 1) +
                         ": value " + std::to_string(column[r]) + " is below -1";
            }
        }
    }
    if (!reason.empty()) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    }
    return columns;
}

// Looks at the shape alone; the values may be out of range.
bool IsFullGrid(const LevelColumns& columns) {
    if (static_cast<int>(columns.size()) != kColumns) {
        return false;
    }
    for (const std::vector<int>& column : columns) {
        if (static_cast<int>(column.size()) != kRows) {
            return false;
        }
    }
    return true;
}

// {{1, 2}, {0, -1}} becomes "1;2,0;-1". Nothing is checked: an empty column leaves an empty field,
// which ParseLevelLine refuses.
std::string FormatLevelLine(const LevelColumns& columns) {
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            line += ',';
        }
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            if (r > 0) {
                line += ';';
            }
            line += std::to_string(columns[c][r]);
        }
    }
    return line;
}

} // namespace hex::grid
