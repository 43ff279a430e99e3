#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::grid {

// A level as the game holds it: columns left to right, each a list of values top to bottom.
// Negative = no cell, 0 = lock cell, 1..12 = a cell of that piece.
using LevelColumns = std::vector<std::vector<int>>;

inline constexpr int kLockValue = 0;
// Piece ids run up to the colour table's last entry; the game makes one piece per id.
inline constexpr int kMaxPieceId = 12;
// A full grid in the plain form is at most 161 characters; room for white space, not for
// megabytes.
inline constexpr std::size_t kMaxLineLength = 1024;

// A decimal integer with an optional sign and surrounding white space, as level files hold.
std::optional<int> ParseLevelValue(std::string_view text);

// Splits a line at "," into columns and each column at ";" into values, as the game reads a
// level. Fails (and says why in `error`) on a line longer than kMaxLineLength, a NUL byte, an
// empty field, a value that is not an integer or above kMaxPieceId, or more than 9 columns /
// 6 rows. Any negative value is an absent cell.
std::optional<LevelColumns> ParseLevelLine(std::string_view line, std::string* error = nullptr);

// ParseLevelLine, and the whole grid as the level files hold it: 9 columns of 6 values, each
// -1, 0 or a piece id.
std::optional<LevelColumns> ParseLevelGrid(std::string_view line, std::string* error = nullptr);

// True when the level lists all 9 columns of 6 values, as every shipped level does.
bool IsFullGrid(const LevelColumns& columns);

std::string FormatLevelLine(const LevelColumns& columns);

} // namespace hex::grid
