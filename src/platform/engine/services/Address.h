#pragma once

#include <string>
#include <string_view>

namespace hex::engine {

// The scheme of an address ("HTTPS://x" gives "https"), lower-cased; empty when the text
// does not start with a well-formed scheme and a colon.
std::string SchemeOf(std::string_view address);

} // namespace hex::engine
