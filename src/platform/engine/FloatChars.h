#pragma once

#include <charconv>

namespace hex::engine {

// std::from_chars for a float, as the standard defines it (no leading space or '+', '.' as
// the decimal point whatever the locale). Every float parse goes through here: some standard
// libraries (the web build's) have only the integer overloads.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The same through strtof, for those libraries; public so tests can hold it to the standard.
std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, float& value);

} // namespace hex::engine
