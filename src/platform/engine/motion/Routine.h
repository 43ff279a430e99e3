#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace hex::engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, FixedStep, Condition } kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine started on a component with StartRoutine.
//   Routine Blink() { co_await WaitForSeconds(0.5f); ... }
// It does nothing until started; the engine resumes it when its wait is over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Awaitables. Each stores its wait in the routine's promise and suspends.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Seconds of game time; the routine continues in the frame in which they have passed.
inline RoutineAwaiter WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, {}}};
}
inline RoutineAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// After this frame's drawing, before the next frame.
inline RoutineAwaiter WaitForEndOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame, 0, {}}};
}
inline RoutineAwaiter WaitForFixedStep() {
    return {{RoutineWait::Kind::FixedStep, 0, {}}};
}
// Checked once a frame.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0, std::move(condition)}};
}

} // namespace hex::engine
