#pragma once

#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace hex::engine {

// The listeners of a widget event (a click, a value change). Two kinds:
//   AddListener            a function added at run time; not copied by Instantiate
//   AddPersistentListener  a component's member function bound by a layout; Instantiate
//                          copies it and moves the target into the copied tree
// Persistent ones run first, then the others in the order added. A listener added while
// the event runs waits for the next one; one removed while it runs is not called after.
// A listener may destroy the widget's object, even at once (a scene cleared).
template <class... Args> class Listeners {
public:
    using Id = std::uint64_t;

    Listeners() = default;
    Listeners(const Listeners& other) {
        for (const Entry& e : other.state->entries)
            if (e.persistent && !e.removed)
                state->entries.push_back(e.CopyPersistent(NextId()));
    }
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { state->alive = false; }

    Id AddListener(std::function<void(Args...)> listener) {
        Entry e;
        e.id = NextId();
        e.call = std::make_unique<std::function<void(Args...)>>(std::move(listener));
        state->entries.push_back(std::move(e));
        return state->entries.back().id;
    }

    // `method` may be declared on a base of T (a handler the row inherits).
    template <class T, class Owner>
    Id AddPersistentListener(T& target, void (Owner::*method)(Args...)) {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Owner, T>);
        Entry e;
        e.id = NextId();
        e.persistent = true;
        e.target = Handle<Component>(&target);
        e.bound = std::make_shared<std::function<void(Component&, Args...)>>(
            [method](Component& c, Args... args) { (static_cast<T&>(c).*method)(args...); });
        state->entries.push_back(std::move(e));
        return state->entries.back().id;
    }

    // False when there is no such listener.
    bool RemoveListener(Id id) {
        for (Entry& e : state->entries)
            if (e.id == id && !e.removed) {
                e.removed = true;
                Compact();
                return true;
            }
        return false;
    }

    // The run-time listeners; persistent bindings of the layout stay.
    void RemoveAllListeners() {
        for (Entry& e : state->entries)
            if (!e.persistent)
                e.removed = true;
        Compact();
    }

    int Count() const {
        int n = 0;
        for (const Entry& e : state->entries)
            n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        // The state outlives this widget if a listener frees it.
        std::shared_ptr<State> keep = state;
        ++keep->invoking;
        const std::size_t count = keep->entries.size();
        for (int pass = 0; pass < 2 && keep->alive; ++pass) {
            for (std::size_t i = 0; i < count && keep->alive; ++i) {
                Entry& e = keep->entries[i];
                if (e.removed || e.persistent != (pass == 0))
                    continue;
                if (e.persistent) {
                    Component* target = e.target.Get();
                    if (!target)
                        continue;
                    // Heap-held functions stay put when a listener adds entries.
                    auto* bound = e.bound.get();
                    (*bound)(*target, args...);
                } else {
                    auto* call = e.call.get();
                    (*call)(args...);
                }
            }
        }
        --keep->invoking;
        if (keep->alive)
            Compact();
    }

    // Instantiate: persistent targets inside the copied tree move to the copy.
    void Remap(const CloneMap& map) {
        for (Entry& e : state->entries)
            if (e.persistent)
                map.Remap(e.target);
    }

private:
    struct Entry {
        Id id = 0;
        bool persistent = false;
        bool removed = false;
        std::unique_ptr<std::function<void(Args...)>> call;
        Handle<Component> target;
        std::shared_ptr<std::function<void(Component&, Args...)>> bound;

        Entry CopyPersistent(Id newId) const {
            Entry copy;
            copy.id = newId;
            copy.persistent = true;
            copy.target = target;
            copy.bound = bound;
            return copy;
        }
    };
    struct State {
        std::vector<Entry> entries;
        int invoking = 0;
        bool alive = true;
    };

    static Id NextId() {
        static Id next = 1;
        return next++;
    }
    // Removed entries are freed only when no event runs: a running function must not be
    // freed under itself.
    void Compact() {
        if (state->invoking == 0)
            std::erase_if(state->entries, [](const Entry& e) { return e.removed; });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace hex::engine
