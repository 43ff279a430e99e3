#include "platform/engine/backend/sdl/Window.h"

#include "platform/engine/backend/sdl/SdlCanvas.h"
#include "platform/engine/backend/sdl/SdlImage.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/services/Log.h"

#include <SDL_opengl.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace hex::engine {

namespace {

constexpr int kShotWidth = static_cast<int>(Camera::kCanvasWidth);
constexpr int kShotHeight = static_cast<int>(Camera::kCanvasHeight);

// Draws the canvas straight into its letterbox in the window, at the window's own pixels.
// Screenshots draw the last frame again, at the canvas' size, into a texture of their own.
// In software the window's surface keeps the picture, so a frame may redraw only the area
// that changed and send just that to the screen.
class WindowRenderer final : public SdlCanvas {
public:
    WindowRenderer(SDL_Renderer* renderer, SpriteLibrary& library,
                   const std::filesystem::path& spriteCache)
        : SdlCanvas(renderer, library), window(SDL_RenderGetWindow(renderer)) {
        SDL_RendererInfo info;
        // Asked of SDL rather than of the options, because MakeRenderer may fall back to software
        // by itself.
        software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SetStandIns(true);
        if (!spriteCache.empty())
            SetPixelCache(std::make_unique<SpritePixelCache>(spriteCache));
    }

    ~WindowRenderer() override { Shutdown(); }

    bool Software() const { return software; }

    void BeginFrame(Color clear) override {
        lastFrame.BeginFrame(clear);
        if (shooting) {
            BeginCanvas(kShotWidth, kShotHeight, clear);
            return;
        }
        // A window uncovered or resized must be shown again whatever it holds.
        const SDL_Rect now = Letterbox();
        const bool mustShow = stale || !SDL_RectEquals(&placement, &now);
        stale = false;
        areaFrame = false;
        placement = now;
        const SDL_Rect everything{0, 0, 0, 0};
        shownBefore = software && !mustShow ? SurfaceHash(everything) : std::nullopt;
        SDL_RenderSetViewport(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderSetViewport(sdl, &placement);
        BeginCanvas(placement.w, placement.h, clear);
    }

    bool BeginArea(Color clear, const Rect& area) override {
        const SDL_Rect now = Letterbox();
        if (!software || shooting || stale || !SDL_RectEquals(&placement, &now))
            return false;
        lastFrame.BeginFrame(clear);
        areaFrame = true;
        shownBefore = std::nullopt;
        SDL_RenderSetViewport(sdl, &placement);
        SDL_Rect pixels = BeginCanvasArea(placement.w, placement.h, clear, area);
        pixels.x += placement.x;
        pixels.y += placement.y;
        if (!SDL_IntersectRect(&pixels, &placement, &areaPixels))
            areaPixels = {0, 0, 0, 0};
        return true;
    }

    // This and the three draw calls below record first and draw second with the same arguments, so
    // the list holds canvas units and can be replayed at another size. A new draw call on the
    // canvas needs the same pair, or screenshots would lack it.
    void SetClip(const Rect* canvasClip) override {
        lastFrame.SetClip(canvasClip);
        SdlCanvas::SetClip(canvasClip);
    }
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override {
        lastFrame.DrawSprite(sprite, quad, tint);
        SdlCanvas::DrawSprite(sprite, quad, tint);
    }
    void DrawRect(const Quad& quad, Color color) override {
        lastFrame.DrawRect(quad, color);
        SdlCanvas::DrawRect(quad, color);
    }
    void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                  const Quad& box, Color color) override {
        lastFrame.DrawText(cacheKey, text, style, box, color);
        SdlCanvas::DrawText(cacheKey, text, style, box, color);
    }

    void EndFrame() override {
        if (shooting)
            return;
        shown = true;
        if (!areaFrame) {
            // Drawn in software, the picture can be compared before it goes to the screen.
            if (shownBefore) {
                SDL_RenderFlush(sdl);
                const SDL_Rect everything{0, 0, 0, 0};
                shown = SurfaceHash(everything) != shownBefore;
            }
            if (shown)
                SDL_RenderPresent(sdl);
            return;
        }
        SDL_RenderFlush(sdl);
        if (shownBefore)
            shown = SurfaceHash(areaPixels) != shownBefore;
        if (shown && areaPixels.w > 0 && areaPixels.h > 0 &&
            SDL_UpdateWindowSurfaceRects(window, &areaPixels, 1) != 0)
            stale = true; // not shown: the next frame sends the whole window
    }

    bool LastFrameShown() const override { return shown; }
    void ShowNextFrame() override { stale = true; }

    bool NeedsRedraw() const override { return stale; }

    std::optional<std::uint64_t> PictureHash() const override {
        const SDL_Rect everything{0, 0, 0, 0};
        return SurfaceHash(everything);
    }

    bool SaveScreenshot(const std::string& pngPath) override {
        // Without a recorded frame there is nothing to replay.
        if (lastFrame.Size() == 0) {
            Log::Error("Screenshot " + pngPath + " not saved: nothing drawn yet");
            return false;
        }
        SDL_Texture* shot = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, kShotWidth, kShotHeight);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kShotWidth, kShotHeight, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        bool saved = false;
        // The checks run left to right, so the target is switched only when both the texture and
        // the surface exist. If any step fails, the window's picture is untouched and `stale`
        // stays as it was.
        if (shot != nullptr && surface != nullptr && SDL_SetRenderTarget(sdl, shot) == 0) {
            // Every sprite at its exact size: a picture never shows a stand-in.
            DrawList picture = std::move(lastFrame);
            // The replay comes back through this class's own methods, which record into lastFrame.
            // The list was moved out so it is not changed while it is read, and it is put back
            // afterwards so that a second screenshot works without a new frame.
            shooting = true;
            SetStandIns(false);
            picture.Replay(*this);
            SetStandIns(true);
            shooting = false;
            lastFrame = std::move(picture);
            // SDL reads from the current target, so this has to come before the target goes back
            // to the window.
            saved = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                         surface->pitch) == 0 &&
                    ImgSavePng(surface, pngPath.c_str()) == 0;
            SDL_SetRenderTarget(sdl, nullptr);
            // The window's own picture may be gone with the switch of target.
            stale = true;
        }
        if (!saved)
            Log::Error("Screenshot " + pngPath + " not saved: " + SDL_GetError());
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (shot != nullptr)
            SDL_DestroyTexture(shot);
        return saved;
    }

    // The area's pixels before it is drawn again, to tell whether the frame changed them.
    void BeforeAreaFill(const SDL_Rect& pixels) override {
        SDL_RenderFlush(sdl);
        SDL_Rect onWindow{pixels.x + placement.x, pixels.y + placement.y, pixels.w, pixels.h};
        if (!SDL_IntersectRect(&onWindow, &placement, &areaPixels))
            return;
        shownBefore = SurfaceHash(areaPixels);
    }

    // The picture on screen was lost or no longer fits: the next frame is drawn anyway.
    void Invalidate() { stale = true; }

    // Textures made before the reset can no longer be used. Dropping them makes the next draws
    // build new ones, and a whole frame has to follow.
    void DeviceReset() {
        ReleaseTextures();
        stale = true;
    }

private:
    // A hash of the window surface's pixels in `area` (window pixels; empty: all of it);
    // none when the window does not draw in software.
    std::optional<std::uint64_t> SurfaceHash(const SDL_Rect& area) const {
        SDL_Surface* surface = software ? SDL_GetWindowSurface(window) : nullptr;
        if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4)
            return std::nullopt;
        const SDL_Rect all{0, 0, surface->w, surface->h};
        SDL_Rect part = all;
        if (area.w > 0 && area.h > 0 && !SDL_IntersectRect(&area, &all, &part))
            return std::nullopt;
        // FNV-1a over 64-bit words: cheap enough for every frame drawn in software.
        std::uint64_t hash = 14695981039346656037ull;
        const std::size_t rowBytes = static_cast<std::size_t>(part.w) * 4;
        for (int row = part.y; row < part.y + part.h; ++row) {
            const auto* bytes = static_cast<const unsigned char*>(surface->pixels) +
                                static_cast<std::ptrdiff_t>(row) * surface->pitch +
                                static_cast<std::ptrdiff_t>(part.x) * 4;
            for (std::size_t i = 0; i + 8 <= rowBytes; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                hash = (hash ^ word) * 1099511628211ull;
            }
            if (rowBytes % 8 != 0) {
                std::uint32_t last;
                std::memcpy(&last, bytes + rowBytes - 4, 4);
                hash = (hash ^ last) * 1099511628211ull;
            }
        }
        return hash;
    }

    // Where the canvas lies in the window now, fitted and centred; SDL counts rows from the
    // top, and the bars split evenly.
    SDL_Rect Letterbox() const {
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(sdl, &outputWidth, &outputHeight);
        Camera fit;
        // Works in output pixels, not window points. If the scale is 0.84375, as when a 1920 x
        // 1080 output is filled from top to bottom, the canvas takes 607.5, rounded to 608, by
        // 1080 pixels, and starts at x (1920 - 608) / 2 = 656.
        fit.SetWindowSize({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
        // At least one pixel each way, so a window shrunk to nothing still gives a viewport with a
        // size.
        int width = std::max(1, static_cast<int>(std::lround(Camera::kCanvasWidth * fit.Scale())));
        int height =
            std::max(1, static_cast<int>(std::lround(Camera::kCanvasHeight * fit.Scale())));
        return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    }

    SDL_Window* window;
    bool software = false;
    DrawList lastFrame; // what the screenshot draws again
    bool shooting = false;
    bool stale = true;
    SDL_Rect placement{}; // the letterbox of the last whole frame
    bool areaFrame = false;
    SDL_Rect areaPixels{};                    // what an area frame sends to the screen
    std::optional<std::uint64_t> shownBefore; // the hash of what the frame draws over
    bool shown = true;                        // whether the last frame went to the screen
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
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_q:
        return Key::Q;
    case SDLK_e:
        return Key::E;
    case SDLK_d:
        return Key::D;
    case SDLK_r:
        return Key::R;
    case SDLK_h:
        return Key::H;
    default:
        if (key >= SDLK_1 && key <= SDLK_9)
            return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_1));
        if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
            return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
        return std::nullopt;
    }
}

// A game controller plays as the keys do: the D-pad moves, A is Enter, B goes back, X turns,
// Y asks for a hint.
std::optional<Key> PadKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::R;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::H;
    default:
        return std::nullopt;
    }
}

// The part of each display that the desktop leaves free, such as beside a task bar. A display
// whose bounds SDL cannot tell is left out, so the list may be empty.
std::vector<DisplayArea> UsableDisplays() {
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(i, &area) == 0)
            displays.push_back({area.x, area.y, area.w, area.h});
    }
    return displays;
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
    // Further buttons, such as the side ones, become -1; OnEvent still passes them on to Input.
    default:
        return -1;
    }
}

// The GL_RENDERER of a GL renderer just made (its context is current); empty for others.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters covers SDL's "opengl", "opengles" and "opengles2" drivers alike.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0 ||
        SDL_GL_GetCurrentContext() == nullptr)
        return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up through SDL, so the program need not link to a GL library. The answer belongs to
    // the current context, which is why it is checked first.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// The GPU's renderer, unless asked otherwise or its GL runs on the CPU: then SDL's software
// renderer on the window's surface, which redraws only what changed.
SDL_Renderer* MakeRenderer(SDL_Window* window, const WindowOptions& options) {
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync)
        accelerated |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = nullptr;
    const bool noGpu = options.renderer == RendererChoice::Automatic && !GpuDeviceVisible();
    if (noGpu) {
        Log::Info("drawing in software: no GPU device in /dev");
    } else if (options.renderer != RendererChoice::Software) {
        renderer = SDL_CreateRenderer(window, -1, accelerated);
        if (renderer == nullptr)
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                         SDL_GetError());
    }
    if (renderer != nullptr) {
        const std::string gl = GlRendererName(renderer);
        if (KeepAccelerated(options.renderer, gl)) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer, &info);
            Log::Info(std::string("drawing with ") + info.name + (gl.empty() ? "" : " on " + gl));
            return renderer;
        }
        Log::Info("drawing in software: the GL (" + gl + ") runs on the CPU");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    } else if (options.renderer == RendererChoice::Software) {
        Log::Info("drawing in software, as asked");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    std::function<void(bool)> pauseHandler;
    std::function<void(bool)> focusHandler;
    bool closed = false;
    bool paused = false;
    std::vector<SDL_GameController*> pads;
    // The stick counts as the D-pad: the direction it was pushed to, one per axis.
    std::optional<Key> stickX, stickY;
    WindowPlacement windowed; // the last size and position outside full screen
    // The window manager's frame around `windowed` (left and top), when it tells.
    int frameLeft = 0;
    int frameTop = 0;

    ~Impl() {
        for (SDL_GameController* pad : pads)
            SDL_GameControllerClose(pad);
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        renderer.reset();
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // In pixels, which on a high-density screen are more than the window's points.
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
        // The lower bound of one point avoids a division by zero for a window without a size.
        float perPointX = pixels.x / static_cast<float>(std::max(pointsWide, 1));
        float perPointY = pixels.y / static_cast<float>(std::max(pointsTall, 1));
        // With 360 x 640 points on 720 x 1280 pixels, each point is 2 pixels wide: the point (10,
        // 10) becomes x 10.5 * 2 = 21 and y 1280 - 21 = 1259.
        return {(static_cast<float>(x) + 0.5f) * perPointX,
                pixels.y - (static_cast<float>(y) + 0.5f) * perPointY};
    }

    void SetPaused(bool value) {
        // Several events can report the same state, such as a minimised window that also goes to
        // the background. The handler hears only the changes.
        if (paused == value)
            return;
        paused = value;
        if (pauseHandler)
            pauseHandler(value);
    }

    bool Fullscreen() const {
        // SDL's desktop flag contains the plain full-screen bit, so both kinds of full screen
        // count.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    // Follows the window while it is not full screen, so leaving full screen (or the next
    // start) finds its own size again.
    void NoteWindowed() {
        if (Fullscreen())
            return;
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        windowed.positioned = true;
        NoteFrame();
    }
    // The window manager may tell the frame only after the window is shown.
    void NoteFrame() {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!Fullscreen() && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
            frameLeft = left;
            frameTop = top;
        }
    }

    // A new window is placed by its frame's corner, while its position is reported (and
    // moved) by its inside: the next start gets the frame's corner.
    WindowPlacement Remembered() const {
        WindowPlacement placement = windowed;
        placement.x -= frameLeft;
        placement.y -= frameTop;
        placement.fullscreen = Fullscreen();
        return placement;
    }

    // The desktop's own key, handled before the game sees it: F11.
    bool OnDesktopKey(const SDL_KeyboardEvent& key) {
        if (key.type != SDL_KEYDOWN || key.repeat != 0 || key.keysym.sym != SDLK_F11)
            return false;
        ToggleFullscreen();
        return true;
    }

    void ToggleFullscreen() {
        bool entering = !Fullscreen();
        // Noted before the switch, while the window still has its own size and place.
        if (entering)
            NoteWindowed();
        // On failure the window stays in the mode it was in, and no size is set.
        if (SDL_SetWindowFullscreen(window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("Full screen not toggled: ") + SDL_GetError());
            return;
        }
        // Not every video driver gives the old size back by itself.
        if (!entering) {
            SDL_SetWindowSize(window, windowed.width, windowed.height);
            if (windowed.positioned)
                SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }

    void OnKey(const SDL_KeyboardEvent& key, Input& input) {
        if (OnDesktopKey(key))
            return;
        if (auto gameKey = GameKey(key.keysym.sym))
            input.OnKey(*gameKey, key.type == SDL_KEYDOWN, key.repeat != 0);
    }

    void OnPadAdded(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex))
            return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) {
            Log::Warning(std::string("Game controller not opened: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        for (SDL_GameController* known : pads)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
                SDL_GameControllerClose(pad); // already open: SDL adds it once more
                return;
            }
        pads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    }

    void OnPadRemoved(SDL_JoystickID id) {
        std::erase_if(pads, [&](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id)
                return false;
            SDL_GameControllerClose(pad);
            Log::Info("game controller disconnected");
            return true;
        });
    }

    static void OnStick(std::optional<Key>& held, Sint16 value, Key low, Key high, Input& input) {
        // Apart, so a stick held near the threshold does not chatter.
        constexpr Sint16 kPush = 16000, kRest = 8000;
        std::optional<Key> now = held;
        if (value <= -kPush)
            now = low;
        else if (value >= kPush)
            now = high;
        else if (value > -kRest && value < kRest)
            now.reset();
        if (now == held)
            return;
        if (held)
            input.OnKey(*held, false);
        if (now)
            input.OnKey(*now, true);
        held = now;
    }

    void OnFinger(const SDL_TouchFingerEvent& finger, Input& input) const {
        if (finger.touchId == SDL_MOUSE_TOUCHID)
            return; // the mouse is fed as a mouse
        TouchPhase phase = finger.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : finger.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
        // SDL's renderer hands fingers over relative to its viewport, the letterbox the last
        // frame drew in (clamped to its edges): back to the window's pixels.
        SDL_Rect viewport{};
        if (SDL_Renderer* drawing = SDL_GetRenderer(window))
            SDL_RenderGetViewport(drawing, &viewport);
        const Vector2 pixels = OutputSize();
        if (viewport.w <= 0 || viewport.h <= 0)
            viewport = {0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
        const float x = static_cast<float>(viewport.x) + finger.x * static_cast<float>(viewport.w);
        const float y = static_cast<float>(viewport.y) + finger.y * static_cast<float>(viewport.h);
        input.OnTouch(finger.fingerId, phase, {x, pixels.y - y});
    }

    void OnEvent(const SDL_Event& event, Input& input) {
        switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                input.OnCloseRequest();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                SetPaused(false);
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                renderer->Invalidate();
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                NoteWindowed();
            if (focusHandler && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                 event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
                focusHandler(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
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
        case SDL_CONTROLLERDEVICEADDED:
            OnPadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            OnPadRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = PadKey(event.cbutton.button))
                input.OnKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                OnStick(stickX, event.caxis.value, Key::Left, Key::Right, input);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                OnStick(stickY, event.caxis.value, Key::Up, Key::Down, input);
            break;
        default:
            break;
        }
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& options, SpriteLibrary& sprites,
                                       std::string* whyNot) {
    const auto fail = [&](const std::string& why) {
        if (whyNot)
            *whyNot = why;
        else
            Log::Error(why);
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The close button is the game's to answer (it may ask first); only the system's quit
    // (SIGINT, SIGTERM) ends the run at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Software drawing goes to the window's own surface. Without this SDL would back that
    // surface with a GPU texture and draw the whole window from it on every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    // Without a display SDL falls back to a driver whose windows nobody sees; only a run that
    // asks for one by name (tests, SDL_VIDEODRIVER=offscreen) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || *asked == '\0')) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display: only SDL's invisible " + driver + " video driver is there");
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPlacement placement = ClampToDisplays(
        {options.x, options.y, options.width, options.height, options.positioned, false},
        UsableDisplays());
    impl->window = SDL_CreateWindow(options.title.c_str(),
                                    placement.positioned ? placement.x : SDL_WINDOWPOS_CENTERED,
                                    placement.positioned ? placement.y : SDL_WINDOWPOS_CENTERED,
                                    placement.width, placement.height, flags);
    if (impl->window == nullptr)
        return fail(std::string("window not made: ") + SDL_GetError());
    impl->windowed = placement;
    impl->NoteWindowed();
    Log::Info("window " + std::to_string(impl->windowed.width) + "x" +
              std::to_string(impl->windowed.height) + " at " + std::to_string(impl->windowed.x) +
              "," + std::to_string(impl->windowed.y) + (options.fullscreen ? ", full screen" : ""));
    SDL_Renderer* renderer = MakeRenderer(impl->window, options);
    if (renderer == nullptr)
        return fail(std::string("no renderer: ") + SDL_GetError());
    impl->renderer = std::make_unique<WindowRenderer>(renderer, sprites, options.spriteCache);
    // Text input stays on: typed text reaches Input, and only a focused text field reads it.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl_) : impl(std::move(impl_)) {}

// Defined here, where Impl is complete, because the unique_ptr needs its destructor.
Window::~Window() = default;

void Window::OpenGameControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 &&
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
}

void Window::SetIcon(const Sprite& sprite) {
    constexpr int kIconSize = 128;
    SDL_Surface* icon = impl->renderer->SpritePixels(sprite, kIconSize, kIconSize);
    if (icon == nullptr) {
        Log::Warning("Window icon " + sprite.path + " not drawn: " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(impl->window, icon);
    // SDL keeps its own copy of the icon, so the pixels can go at once.
    SDL_FreeSurface(icon);
}

Renderer& Window::GetRenderer() {
    return *impl->renderer;
}

std::optional<PixelImage> Window::Shown() const {
    // An accelerated renderer does not draw to the window's surface, so there is no picture to
    // copy.
    if (!impl->renderer->Software())
        return std::nullopt;
    SDL_Surface* surface = SDL_GetWindowSurface(impl->window);
    if (surface == nullptr)
        return std::nullopt;
    PixelImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    // Converts from the display's own format to bytes in the order R, G, B, A on every machine.
    // The rows are packed at width * 4 bytes, whatever the pitch of the surface.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          surface->w * 4) != 0)
        return std::nullopt;
    return image;
}

// Empties the whole queue even after a close was seen. Once closed, the answer stays false, since
// nothing sets the flag back.
bool Window::PumpEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        impl->OnEvent(event, input);
    return !impl->closed;
}

// A negative timeout would make SDL wait without end, so it is taken as 0, which only looks at the
// queue.
void Window::WaitForEvent(int timeoutMs) {
    // Leaves the event queued for the next PumpEvents.
    SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 0));
}

Vector2 Window::WindowSize() const {
    return impl->OutputSize();
}

void Window::Minimise() {
    SDL_MinimizeWindow(impl->window);
}

void Window::ToggleFullscreen() {
    impl->ToggleFullscreen();
}

WindowPlacement Window::Placement() const {
    impl->NoteFrame();
    return impl->Remembered();
}

void Window::SetFocusHandler(std::function<void(bool focused)> handler) {
    impl->focusHandler = std::move(handler);
}

// SDL hands over an allocated string, which must be released with SDL_free. A null answer becomes
// an empty text.
std::string Window::SystemClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool Window::SystemClipboard::SetText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) == 0)
        return true;
    Log::Warning(std::string("clipboard: ") + SDL_GetError());
    return false;
}

void Window::SetPauseHandler(std::function<void(bool paused)> handler) {
    impl->pauseHandler = std::move(handler);
}

} // namespace hex::engine
