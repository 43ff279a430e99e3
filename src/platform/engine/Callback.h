#pragma once

#include <functional>

namespace hex::engine {

// The game's delegates: Callback<> takes nothing, Callback<T1> … Callback<T1, T2, T3, T4>
// take one to four arguments. Any of them may be empty; callers check before invoking.
template <class... Args> using Callback = std::function<void(Args...)>;

// Runs the callback when it is set.
template <class... Args, class... Given>
void Invoke(const Callback<Args...>& callback, Given&&... args) {
    if (callback)
        callback(std::forward<Given>(args)...);
}

} // namespace hex::engine
