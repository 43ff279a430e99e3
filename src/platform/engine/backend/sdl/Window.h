#pragma once

#include "platform/engine/input/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/RendererChoice.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/backend/sdl/WindowPlacement.h"
#include "platform/engine/input/Clipboard.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hex::engine {

struct WindowOptions {
    int width = 450;
    int height = 800;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Software: no GPU (tests), a driver that misbehaves, or a GPU whose GL runs on the CPU.
    RendererChoice renderer = RendererChoice::Automatic;
    // Large sprites' pixels are kept here between runs (empty: not kept).
    std::filesystem::path spriteCache;
    std::string title = "Hex Mosaic";
    // A remembered position (window points); without one the window is centred.
    bool positioned = false;
    int x = 0;
    int y = 0;
};

// The desktop window: its renderer letterboxes the canvas, its events feed Input.
class Window {
public:
    // nullptr when no window can be made (no display), the reason logged as an error or,
    // when `whyNot` is given, put there.
    static std::unique_ptr<Window> Create(const WindowOptions& options, SpriteLibrary& sprites,
                                          std::string* whyNot = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws the canvas at the window's pixels, scaled to fit and centred; black bars around
    // it. Its screenshots are the canvas alone at 720 x 1280.
    Renderer& GetRenderer();
    // The window's pixels as last sent to the screen, bars included, when it draws in
    // software; nullopt on a GPU, whose picture is not kept.
    std::optional<PixelImage> Shown() const;

    // Feeds the events since the last call into input (positions in window pixels, origin
    // bottom-left); the close button goes there as a close request. False once the system
    // asked the run to end (SIGINT, SIGTERM). F11 toggles full screen here, as desktop
    // windows do.
    bool PumpEvents(Input& input);
    // Sleeps until an event arrives or the time is up, whichever is first.
    void WaitForEvent(int timeoutMs);

    Vector2 WindowSize() const; // pixels
    void Minimise();
    // A sprite as the window's icon, from its kept pixels when there are some; one that
    // cannot be drawn is logged.
    void SetIcon(const Sprite& sprite);
    // Starts listening to game controllers: those plugged in already and any plugged in later
    // arrive as device-added events. Once is enough; a failure is logged.
    void OpenGameControllers();
    // Desktop full screen, the canvas letterboxed as in a window.
    void ToggleFullscreen();
    // The windowed size and position (kept while full screen) and the full-screen state.
    WindowPlacement Placement() const;

    // The system clipboard, for the engine's text fields.
    Clipboard& GetClipboard() { return clipboard; }


    // Called with true when the window is minimised or the app goes to the background,
    // with false when it comes back.
    void SetPauseHandler(std::function<void(bool paused)> handler);
    // Called with false when the window loses the keyboard focus, with true when it gets it.
    void SetFocusHandler(std::function<void(bool focused)> handler);

private:
    class SystemClipboard : public Clipboard {
    public:
        std::string GetText() override;
        bool SetText(std::string_view text) override;
    };
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
    SystemClipboard clipboard;
};

} // namespace hex::engine
