#pragma once

#include "platform/engine/Math.h"

#include <coroutine>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hex::engine {
class Engine;
}

namespace hex::app {

// A QA script: one step a line, run through the real input path, a frame at a time.
//   tap DIALOG/FIELD[/INDEX] | tap X Y | swipe left|right|up|down | drag X1 Y1 X2 Y2 S
//   key NAME (escape, enter, space, tab, backspace, up, down, left, right, q, e, a, d, r,
//   h, 1..9) | wait S | clock ISO | shot FILE | solve
// Positions are canvas units (720 x 1280, origin lower left); `#` starts a comment line.
class Script {
public:
    struct Step {
        int line = 0;
        std::string text;
        std::vector<std::string> words;
    };

    // Every line checked; on a bad one, nothing and the message in `error`.
    static std::optional<Script> Parse(const std::string& source, const std::string& name,
                                       std::string& error);
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);

    Script(Script&& other) noexcept;
    Script& operator=(Script&&) = delete;
    ~Script();

    // Feeds this frame's input; call before every frame. False once the script has ended,
    // by its last step or by a step that could not run (then Error() says why).
    // `saveShot` draws the canvas into a PNG file.
    bool BeforeFrame(engine::Engine& engine,
                     const std::function<bool(const std::string&)>& saveShot);
    const std::string& Error() const { return error; }

    // The canvas centre of what "DIALOG/FIELD[/INDEX]" names in the active dialog of that
    // class; none, with the reason in `why`, when there is no such object.
    static std::optional<engine::Vector2> FindTarget(engine::Engine& engine,
                                                     const std::string& path, std::string& why);

    // A coroutine resumed once a frame; it owns its frame.
    struct Frames {
        struct promise_type;
        explicit Frames(std::coroutine_handle<promise_type> h) : handle(h) {}
        Frames(Frames&& other) noexcept : handle(std::exchange(other.handle, {})) {}
        Frames& operator=(Frames&&) = delete;
        ~Frames() {
            if (handle)
                handle.destroy();
        }
        // Runs it to its next frame; false once it has ended.
        bool Advance() {
            if (!handle || handle.done())
                return false;
            handle.resume();
            return !handle.done();
        }
        struct promise_type {
            Frames get_return_object() {
                return Frames{std::coroutine_handle<promise_type>::from_promise(*this)};
            }
            std::suspend_always initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            std::suspend_always yield_value(int) noexcept { return {}; }
            void return_void() {}
            void unhandled_exception() { throw; }
        };
        std::coroutine_handle<promise_type> handle;
    };

private:
    Script(std::string name, std::vector<Step> steps);
    Frames Run();
    Frames RunStep(const Step& step);
    Frames Drag(engine::Vector2 from, engine::Vector2 to, int moves, int hold = 0);
    Frames Tap(engine::Vector2 at);
    Frames DragFor(engine::Vector2 from, engine::Vector2 to, float seconds);
    Frames Solve(const Step& step);
    // The length of the frame just run, in game seconds.
    float LastFrameSeconds() const;
    // Ends the run with a message naming the step.
    void Fail(const Step& step, const std::string& why);

    std::string name;
    std::vector<Step> steps;
    std::string error;
    std::optional<Frames> running;
    bool started = false;
    // Set while BeforeFrame runs.
    engine::Engine* engine = nullptr;
    const std::function<bool(const std::string&)>* saveShot = nullptr;
    engine::Vector2 pointer;
};

} // namespace hex::app
