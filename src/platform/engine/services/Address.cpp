/*
 * Collects the characters before the first colon, lower-cased; a digit, plus, minus or dot counts
 * only after a letter, and text without a colon gives an empty string.
 */
#include "platform/engine/services/Address.h"

#include <cctype>

namespace hex::engine {

std::string SchemeOf(std::string_view address) {
    std::string scheme;
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (c == ':')
            return scheme;
        bool allowed = std::isalpha(u) ||
                       (!scheme.empty() && (std::isdigit(u) || c == '+' || c == '-' || c == '.'));
        if (!allowed)
            return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    return {};
}

} // namespace hex::engine
