/*
 * Moves through UTF-8 text by code point and filters input down to one clean line. The step and
 * count functions only tell continuation bytes from the rest and don't validate, so they need
 * valid text. Utf8SingleLine decodes every sequence in full through DecodeAt, and its output meets
 * that need.
 */
#include "platform/engine/ui/Utf8.h"

namespace hex::engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence at `index` and its code point, or 0 when invalid.
std::size_t DecodeAt(std::string_view text, std::size_t index, char32_t& codePoint) {
    auto byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x80) {
        codePoint = byte;
        return 1;
    }
    // Lead byte pattern, payload bits, sequence length and the smallest code point it may carry.
    struct Lead {
        unsigned char mask, pattern, payload;
        std::size_t length;
        char32_t minimum;
    };
    // The patterns exclude each other, so at most one row matches. For C3 A9, C3 selects the
    // two-byte row with payload 3, and 3 << 6 | 0x29 gives U+00E9.
    static constexpr Lead kLeads[] = {
        {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
    const Lead* lead = nullptr;
    for (const Lead& l : kLeads)
        if ((byte & l.mask) == l.pattern)
            lead = &l;
    if (!lead)
        return 0;
    std::size_t length = lead->length;
    char32_t minimum = lead->minimum;
    codePoint = byte & lead->payload;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (index + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[index + i]);
        if (!IsContinuation(next))
            return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Refuses overlong forms: C0 80 decodes to 0, below the two-byte minimum of 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

} // namespace

std::size_t Utf8Next(std::string_view text, std::size_t index) {
    if (index >= text.size())
        return text.size();
    ++index;
    while (index < text.size() && IsContinuation(static_cast<unsigned char>(text[index])))
        ++index;
    return index;
}

std::size_t Utf8Previous(std::string_view text, std::size_t index) {
    if (index == 0)
        return 0;
    if (index > text.size())
        return text.size();
    --index;
    // In 61 C3 A9, index 3 steps back over A9 and stops at 1, the lead byte.
    while (index > 0 && IsContinuation(static_cast<unsigned char>(text[index])))
        --index;
    return index;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < count && index < text.size(); ++i)
        index = Utf8Next(text, index);
    return index;
}

std::string Utf8SingleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        std::size_t length = DecodeAt(text, i, codePoint);
        if (length == 0) {
            // Only one byte is skipped, so in E2 41 the valid 41 survives.
            ++i; // a stray or broken byte
            continue;
        }
        bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
        if (!control)
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace hex::engine
