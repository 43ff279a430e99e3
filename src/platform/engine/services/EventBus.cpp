/*
 * Keeps listeners by event name and calls them in the order they were added. Broadcasts go through
 * Dispatch, which compares the value's type with the listener's before passing on an untyped
 * pointer. dispatchDepth counts the broadcasts under way, nested ones too; while it is above zero,
 * removal only marks a listener, and the end of the outermost broadcast erases the marked ones.
 */
#include "platform/engine/services/EventBus.h"

#include "platform/engine/services/Log.h"

#include <algorithm>

namespace hex::engine {

ListenerToken EventBus::AddListener(std::string_view name, std::function<void()> callback) {
    // typeid(void) stands for no value, so this listener hears only broadcasts without one; a
    // broadcast with a value skips it with a warning.
    return Add(name, typeid(void), [callback = std::move(callback)](const void*) { callback(); });
}

ListenerToken EventBus::Add(std::string_view name, std::type_index type, Invoker invoke) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        it = listeners.emplace(std::string(name), std::deque<Listener>{}).first;
    std::uint64_t id = nextId++;
    it->second.push_back({id, type, std::move(invoke)});
    return {id};
}

bool EventBus::RemoveListener(ListenerToken token) {
    if (!token)
        return false;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](const Listener& listener) {
            return listener.id == token.id && !listener.removed;
        });
        if (found == list.end())
            continue;
        if (dispatchDepth > 0) {
            // The running broadcast may be inside this very callback: drop it afterwards.
            found->removed = true;
            hasMarked = true;
        } else {
            list.erase(found);
            if (list.empty())
                listeners.erase(it);
        }
        return true;
    }
    return false;
}

void EventBus::Dispatch(std::string_view name, std::type_index type, const void* value) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return;

    struct DepthGuard {
        EventBus& bus;
        explicit DepthGuard(EventBus& b) : bus(b) { ++bus.dispatchDepth; }
        ~DepthGuard() {
            // Being in a destructor, this also runs when a callback throws; otherwise the depth
            // would stay above zero and marked listeners would never be erased.
            if (--bus.dispatchDepth == 0 && bus.hasMarked)
                bus.RemoveMarked();
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    } guard(*this);

    std::deque<Listener>& list = it->second;
    // The count is taken once: with three listeners, one added by the first callback gets index 3
    // and is not called this time. Nothing is erased while the depth is above zero, so the indexes
    // and the list reference stay valid.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Listener& listener = list[i];
        if (listener.removed)
            continue;
        if (listener.type != type) {
            Log::Warning("EventBus: \"" + std::string(name) +
                         "\" broadcast with a value type its listener does not take");
            continue;
        }
        listener.invoke(value);
    }
}

void EventBus::RemoveMarked() {
    hasMarked = false;
    for (auto it = listeners.begin(); it != listeners.end();) {
        std::erase_if(it->second, [](const Listener& listener) { return listener.removed; });
        // erase already gives the next entry, so stepping again would skip one.
        it = it->second.empty() ? listeners.erase(it) : std::next(it);
    }
}

int EventBus::ListenerCount(std::string_view name) const {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(),
                      [](const Listener& listener) { return !listener.removed; }));
}

} // namespace hex::engine
