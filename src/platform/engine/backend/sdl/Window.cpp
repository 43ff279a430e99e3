#include "platform/engine/backend/sdl/Window.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/backend/sdl/SdlCanvas.h"

#include <SDL_image.h>
#include <algorithm>
#include <optional>

namespace hex::engine {

namespace {

constexpr int kShotWidth = static_cast<int>(Camera::kCanvasWidth);
constexpr int kShotHeight = static_cast<int>(Camera::kCanvasHeight);

// Draws a frame into a texture covering the canvas, then copies it into the letterbox.
// The texture is never smaller than the canvas itself, so on the usual windows a screenshot
// is the frame as drawn; larger windows get their own resolution and stay sharp.
class WindowRenderer final : public SdlCanvas {
public:
    using SdlCanvas::SdlCanvas;

    ~WindowRenderer() override {
        DestroyTarget();
        Shutdown();
    }

    void BeginFrame(Color clear) override {
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(sdl, &outputWidth, &outputHeight);
        Camera fit;
        fit.SetWindowSize({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
        int onScreenWidth =
            std::max(1, static_cast<int>(std::lround(Camera::kCanvasWidth * fit.Scale())));
        int onScreenHeight =
            std::max(1, static_cast<int>(std::lround(Camera::kCanvasHeight * fit.Scale())));
        // SDL counts rows from the top; the bars split evenly.
        placement = {(outputWidth - onScreenWidth) / 2, (outputHeight - onScreenHeight) / 2,
                     onScreenWidth, onScreenHeight};
        float targetScale = std::max(1.0f, fit.Scale());
        int width = static_cast<int>(std::lround(Camera::kCanvasWidth * targetScale));
        int height = static_cast<int>(std::lround(Camera::kCanvasHeight * targetScale));
        if (target == nullptr || width != targetWidth || height != targetHeight) {
            DestroyTarget();
            target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
            if (target == nullptr) {
                if (!targetFailureLogged)
                    Log::Error(std::string("Canvas texture not made: ") + SDL_GetError());
                targetFailureLogged = true;
                return;
            }
            // The canvas replaces what is under it, in the window and in screenshots.
            SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
            targetWidth = width;
            targetHeight = height;
        }
        SDL_SetRenderTarget(sdl, target);
        BeginCanvas(targetWidth, targetHeight, clear);
    }

    void EndFrame() override {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        if (target != nullptr)
            SDL_RenderCopy(sdl, target, nullptr, &placement);
        SDL_RenderPresent(sdl);
    }

    bool SaveScreenshot(const std::string& pngPath) override {
        if (target == nullptr) {
            Log::Error("Screenshot " + pngPath + " not saved: nothing drawn yet");
            return false;
        }
        SDL_Texture* shot = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, kShotWidth, kShotHeight);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kShotWidth, kShotHeight, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        bool saved = false;
        if (shot != nullptr && surface != nullptr) {
            SDL_SetRenderTarget(sdl, shot);
            SDL_RenderCopy(sdl, target, nullptr, nullptr);
            saved = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                         surface->pitch) == 0 &&
                    IMG_SavePNG(surface, pngPath.c_str()) == 0;
            SDL_SetRenderTarget(sdl, nullptr);
        }
        if (!saved)
            Log::Error("Screenshot " + pngPath + " not saved: " + SDL_GetError());
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (shot != nullptr)
            SDL_DestroyTexture(shot);
        return saved;
    }

    void DeviceReset() {
        DestroyTarget();
        ReleaseTextures();
    }

private:
    void DestroyTarget() {
        if (target != nullptr)
            SDL_DestroyTexture(target);
        target = nullptr;
    }

    SDL_Texture* target = nullptr;
    bool targetFailureLogged = false;
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_Rect placement{};
};

std::optional<Key> GameKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::AndroidBack;
    case SDLK_F12:
        return Key::F12;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LGUI:
    case SDLK_RGUI:
        return Key::Control;
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_v:
        return Key::V;
    case SDLK_x:
        return Key::X;
    case SDLK_s:
        return Key::S;
    default:
        return std::nullopt;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the game's are left 0, right 1, middle 2.
int GameButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    std::function<void(bool)> pauseHandler;
    bool closed = false;
    bool paused = false;

    ~Impl() {
        renderer.reset();
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Vector2 OutputSize() const {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    // The centre of the pointer's pixel, origin bottom-left; window points may differ from
    // pixels on high-density screens.
    Vector2 ToScreen(int x, int y) const {
        int pointsWide = 1, pointsTall = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsTall);
        Vector2 pixels = OutputSize();
        float perPointX = pixels.x / static_cast<float>(std::max(pointsWide, 1));
        float perPointY = pixels.y / static_cast<float>(std::max(pointsTall, 1));
        return {(static_cast<float>(x) + 0.5f) * perPointX,
                pixels.y - (static_cast<float>(y) + 0.5f) * perPointY};
    }

    void SetPaused(bool value) {
        if (paused == value)
            return;
        paused = value;
        if (pauseHandler)
            pauseHandler(value);
    }

    void OnKey(const SDL_KeyboardEvent& key, Input& input) {
        if (auto gameKey = GameKey(key.keysym.sym))
            input.OnKey(*gameKey, key.type == SDL_KEYDOWN, key.repeat != 0);
    }

    void OnFinger(const SDL_TouchFingerEvent& finger, Input& input) const {
        if (finger.touchId == SDL_MOUSE_TOUCHID)
            return; // the mouse is fed as a mouse
        TouchPhase phase = finger.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : finger.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
        Vector2 pixels = OutputSize();
        input.OnTouch(finger.fingerId, phase, {finger.x * pixels.x, (1 - finger.y) * pixels.y});
    }

    void OnEvent(const SDL_Event& event, Input& input) {
        switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                closed = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                SetPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer->DeviceReset();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.OnMouseMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                input.OnMouseButton(GameButton(event.button.button),
                                    event.type == SDL_MOUSEBUTTONDOWN,
                                    ToScreen(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key, input);
            break;
        case SDL_TEXTINPUT:
            input.OnTextInput(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            input.OnMouseWheel({event.wheel.preciseX, event.wheel.preciseY});
            break;
        default:
            break;
        }
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& options, SpriteLibrary& sprites) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Without it SDL would back the software window with a GPU texture after all.
    if (options.softwareRendering)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No video: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("Window not made: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync)
        accelerated |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = nullptr;
    if (!options.softwareRendering) {
        renderer = SDL_CreateRenderer(impl->window, -1, accelerated);
        if (renderer == nullptr)
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                         SDL_GetError());
    }
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(impl->window, -1,
                                      SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        Log::Error(std::string("Renderer not made: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = std::make_unique<WindowRenderer>(renderer, sprites);
    // Text input stays on: typed text reaches Input, and only a focused text field reads it.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl_) : impl(std::move(impl_)) {}

Window::~Window() = default;

Renderer& Window::GetRenderer() {
    return *impl->renderer;
}

bool Window::PumpEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        impl->OnEvent(event, input);
    return !impl->closed;
}

Vector2 Window::WindowSize() const {
    return impl->OutputSize();
}

void Window::Minimise() {
    SDL_MinimizeWindow(impl->window);
}

std::string Window::SystemClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Window::SystemClipboard::SetText(std::string_view text) {
    SDL_SetClipboardText(std::string(text).c_str());
}

void Window::SetPauseHandler(std::function<void(bool paused)> handler) {
    impl->pauseHandler = std::move(handler);
}

} // namespace hex::engine
