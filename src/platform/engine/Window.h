#pragma once

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteLibrary.h"
#include "platform/engine/TextInputEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace hex::engine {

struct WindowOptions {
    int width = 450;
    int height = 800;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool softwareRendering = false; // no GPU: tests, or a driver that misbehaves
    std::string title = "Hex Mosaic";
};

// The desktop window: its renderer letterboxes the canvas, its events feed Input.
class Window {
public:
    // nullptr, with a logged error, when no window can be made (no display).
    static std::unique_ptr<Window> Create(const WindowOptions& options, SpriteLibrary& sprites);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws the canvas scaled to fit and centred; black bars around it. Its screenshots
    // are the canvas alone at 720 x 1280.
    Renderer& GetRenderer();

    // Feeds the events since the last call into input (positions in window pixels, origin
    // bottom-left). False once the window was asked to close.
    bool PumpEvents(Input& input);

    Vector2 WindowSize() const; // pixels
    void Minimise();

    std::string ClipboardText() const;
    void SetClipboardText(const std::string& text);

    // Typed text and editing keys go to the handler while text input is on.
    void SetTextInputHandler(std::function<void(const TextInputEvent&)> handler);
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const;

    // Called with true when the window is minimised or the app goes to the background,
    // with false when it comes back.
    void SetPauseHandler(std::function<void(bool paused)> handler);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace hex::engine
