#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hex::ads {

// One online parameter parsed: its key=value items in the order of the text, keys may repeat.
using ParamList = std::vector<std::pair<std::string, std::string>>;

// Items are separated by ";" and split at "="; only an item of exactly two parts counts.
// Nothing is trimmed.
ParamList ParserParams(std::string_view paramStr);

// The value of the first or the last pair with `key`, none when no pair has it.
std::optional<std::string> FirstValue(const ParamList& params, std::string_view key);
std::optional<std::string> LastValue(const ParamList& params, std::string_view key);

} // namespace hex::ads
