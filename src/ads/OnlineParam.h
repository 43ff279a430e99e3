#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hex::ads {

// Where online parameters come from: a name gives its text value, "" when there is none.
using ParamSource = std::function<std::string(std::string_view name)>;

// The device's online-configuration agent, asked with the current activity; "" when the
// device has no agent (every platform but Android).
std::string ReadOnlineParam(std::string_view name);

} // namespace hex::ads
