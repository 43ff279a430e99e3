#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::grid {

// A level as the game holds it: columns left to right, each a list of values top to bottom.
// Negative = no cell, 0 = lock cell, 1..12 = a cell of that piece.
using LevelColumns = std::vector<std::vector<int>>;

inline constexpr int kLockValue = 0;

// A decimal integer with an optional sign and surrounding white space, as level files hold.
std::optional<int> ParseLevelValue(std::string_view text);

// Splits a line at "," into columns and each column at ";" into values. Fails (and says why in
// `error`) on an empty field, a value that is not an integer, or more than 9 columns / 6 rows.
std::optional<LevelColumns> ParseLevelLine(std::string_view line, std::string* error = nullptr);

// True when the level lists all 9 columns of 6 values, as every shipped level does.
bool IsFullGrid(const LevelColumns& columns);

std::string FormatLevelLine(const LevelColumns& columns);

} // namespace hex::grid
