#pragma once

#include <memory>

namespace hex::engine {

// Shared by an object and the handles that point at it; the object clears it when it is
// destroyed, so a handle can tell a live target from a freed one.
struct Lifetime {
    bool alive = true;
};

// A weak reference to a scene object or component: reads empty once the target is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : pointer(target) {
        if (target)
            lifetime = target->LifetimeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const {
        auto life = lifetime.lock();
        return life && life->alive ? pointer : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Handle(); }

private:
    T* pointer = nullptr;
    std::weak_ptr<Lifetime> lifetime;
};

} // namespace hex::engine
