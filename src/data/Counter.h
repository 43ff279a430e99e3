#pragma once

#include <limits>

namespace hex::data {

// A saved counter moved by `amount`, stopping at int's ends instead of wrapping: a stored
// maximum (by a long life or an edited file) stays the maximum.
constexpr int AddSaturated(int value, int amount) {
    if (amount > 0 && value > std::numeric_limits<int>::max() - amount)
        return std::numeric_limits<int>::max();
    if (amount < 0 && value < std::numeric_limits<int>::min() - amount)
        return std::numeric_limits<int>::min();
    return value + amount;
}

} // namespace hex::data
