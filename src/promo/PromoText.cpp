/*
 * Rewrites text byte by byte, as a URI data string or as a log line; both spell the bytes they
 * cannot pass through as two upper-case hex digits.
 */
#include "promo/PromoText.h"

namespace hex::promo {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";
}

std::string EscapeDataString(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Unsigned first, because a negative char shifted right would index before kHex. A space,
        // 0x20, becomes "%20".
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[u >> 4];
            escaped += kHex[u & 0xf];
        }
    }
    return escaped;
}

std::string LogPrefix(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t count = 0;
    for (char c : text) {
        // Tested before the byte is added, so text of exactly maxBytes gets no "...". The limit
        // counts input bytes; an escaped one takes four characters.
        if (count++ == maxBytes)
            return shown + "...";
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[u >> 4];
            shown += kHex[u & 0xf];
        }
    }
    return shown;
}

} // namespace hex::promo
