#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hex::engine {

// Code point steps through valid UTF-8 (what the text field keeps): byte indexes in,
// byte indexes out, never inside a sequence.
std::size_t Utf8Next(std::string_view text, std::size_t index);
std::size_t Utf8Previous(std::string_view text, std::size_t index);
std::size_t Utf8Length(std::string_view text);
// Bytes of the first `count` code points.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count);
// What a single-line field accepts: whole, valid code points without control characters
// (line breaks and tabs included). Anything else is dropped.
std::string Utf8SingleLine(std::string_view text);

} // namespace hex::engine
