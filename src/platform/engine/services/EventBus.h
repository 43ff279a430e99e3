#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace hex::engine {

// Names one listener for removal; the default token names none.
struct ListenerToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// App-wide named events. A listener takes the event's value type (or nothing); a
// broadcast reaches the listeners of that name and type in the order they were added.
// Listeners may add or remove listeners, themselves included, while a broadcast runs:
// removed ones are not called again, added ones first hear the next broadcast.
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    template <typename T>
    ListenerToken AddListener(std::string_view name, std::function<void(const T&)> callback) {
        return Add(name, typeid(std::decay_t<T>),
                   [callback = std::move(callback)](const void* value) {
                       callback(*static_cast<const std::decay_t<T>*>(value));
                   });
    }
    ListenerToken AddListener(std::string_view name, std::function<void()> callback);

    // False when the token names no listener (already removed, or never added).
    bool RemoveListener(ListenerToken token);

    template <typename T> void Broadcast(std::string_view name, const T& value) {
        static_assert(!std::is_array_v<T>, "broadcast a std::string, not a string literal");
        Dispatch(name, typeid(std::decay_t<T>), &value);
    }
    void Broadcast(std::string_view name) { Dispatch(name, typeid(void), nullptr); }

    int ListenerCount(std::string_view name) const;

private:
    using Invoker = std::function<void(const void*)>;
    struct Listener {
        std::uint64_t id;
        std::type_index type;
        Invoker invoke;
        bool removed = false;
    };

    ListenerToken Add(std::string_view name, std::type_index type, Invoker invoke);
    void Dispatch(std::string_view name, std::type_index type, const void* value);
    void RemoveMarked();

    // A deque keeps each listener in place while a running one adds more.
    std::map<std::string, std::deque<Listener>, std::less<>> listeners;
    std::uint64_t nextId = 1;
    int dispatchDepth = 0;
    bool hasMarked = false;
};

} // namespace hex::engine
