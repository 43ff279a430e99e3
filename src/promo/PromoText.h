#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hex::promo {

// Percent-encodes every byte but letters, digits and "-_.~", as URI data strings are
// escaped: "=", "&" and "," become "%3D", "%26" and "%2C".
std::string EscapeDataString(std::string_view text);

// At most `maxBytes` of outside text for a log line, with anything unprintable as \xNN and
// "..." when it was cut: server answers are never logged whole.
std::string LogPrefix(std::string_view text, std::size_t maxBytes = 96);

} // namespace hex::promo
