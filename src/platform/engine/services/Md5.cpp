/*
 * Writes the 16 raw digest bytes from Finish as text, in hex or Base64; when Finish gives nothing,
 * the text is empty too.
 */
#include "platform/engine/services/Md5.h"

namespace hex::engine {

std::string Md5::FinishHex() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : Finish()) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xf];
    }
    return text;
}

std::string Md5::FinishBase64() {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string bytes = Finish();
    std::string text;
    // Turns three bytes into four digits. The 16 digest bytes make five full groups and one with
    // left = 1, whose last two places become '=': 24 characters in all.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const auto at = [&](std::size_t k) {
            return k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u;
        };
        const unsigned group = at(0) << 16 | at(1) << 8 | at(2);
        text += kDigits[group >> 18 & 63];
        text += kDigits[group >> 12 & 63];
        text += left > 1 ? kDigits[group >> 6 & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

} // namespace hex::engine
