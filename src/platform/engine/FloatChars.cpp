#include "platform/engine/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace hex::engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
#if defined(_LIBCPP_VERSION)
    return FloatFromCharsPortable(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, float& value) {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // strtof also takes leading space, '+' and hexadecimal; from_chars takes none of them.
    if (digits == last || *digits == ' ' || (*digits >= '\t' && *digits <= '\r') ||
        *digits == '+' || *digits == '-')
        return invalid;
    const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] | 0x20) == 'x';
    // strtof needs a terminated string; the copy also stops it reading past `last`.
    const std::string text(first, hex ? digits + 1 : last);
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str())
        return invalid;
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {ptr, std::errc::result_out_of_range}; // value left as it was, as from_chars does
    value = parsed;
    return {ptr, std::errc()};
}

} // namespace hex::engine
