#include "app/GameApp.h"

#include "app/EditorScene.h"
#include "app/PlayScene.h"
#include "app/Showcase.h"
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/Window.h"
#include "promo/SelfAdDefine.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

namespace hex::app {

namespace {

using Clock = std::chrono::steady_clock;

void ApplyServices(const AppOptions& options, engine::Engine& engine) {
    if (!options.dataDir.empty())
        engine.GetApplication().SetPersistentDataPath(options.dataDir);
    std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine.GetRandom().SetSeed(seed);
    engine::Log::Info("random seed " + std::to_string(seed) + " (repeat this run with --seed " +
                      std::to_string(seed) + ")");
    if (!options.promoServer.empty()) {
        promo::PromoSettings settings = promo::SelfAdDefine::Settings();
        settings.serverBase = options.promoServer;
        promo::SelfAdDefine::SetSettings(settings);
    }
    if (!options.clock.empty() && !engine.GetClock().StartAtLocal(options.clock))
        engine::Log::Error("--clock: not a local time: " + options.clock +
                           "; the real clock is used");
}

device::DeviceSettings DeviceSettingsFrom(const AppOptions& options, engine::Engine& engine) {
    device::DeviceSettings settings;
    settings.kind = device::ParseDeviceKind(options.device).value_or(device::DeviceKind::Desktop);
    settings.dataFolder = engine.GetApplication().PersistentDataPath();
    settings.installedPackages = options.installedPackages;
    settings.onlineConfig = options.onlineConfig;
    if (auto result = device::ParseShareResult(options.shareResult))
        settings.shareResults.push_back(*result);
    return settings;
}

// F12 while playing: a picture of the canvas beside the saved game.
std::string ScreenshotName(engine::Engine& engine) {
    std::filesystem::path folder = engine.GetApplication().PersistentDataPath() / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (folder / ("hexmosaic-" + std::to_string(engine.GetClock().UnixSeconds()) + "-" +
                      std::to_string(engine.GetTime().FrameCount()) + ".png"))
        .string();
}

void SaveScreenshot(engine::Renderer& renderer, const std::string& path) {
    if (renderer.SaveScreenshot(path))
        engine::Log::Info("screenshot saved: " + path);
    else
        engine::Log::Error("could not save the screenshot " + path);
}

} // namespace

int RunGame(const AppOptions& options) {
    engine::Engine engine;
    ApplyServices(options, engine);

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.fullscreen = options.fullscreen;
        window = engine::Window::Create(windowOptions, engine.GetSprites());
        if (!window)
            engine::Log::Error("no window could be opened; running headless");
    }
    // Headless runs draw only for the screenshot, on their last frame.
    std::unique_ptr<engine::Renderer> offscreen;
    if (!window && !options.screenshot.empty())
        offscreen = engine::CreateOffscreenRenderer(engine.GetSprites());
    if (window) {
        engine.SetRenderer(&window->GetRenderer());
        engine.SetClipboard(&window->GetClipboard());
        engine.GetApplication().SetMoveTaskToBack([&window] { window->Minimise(); });
        window->SetPauseHandler([&engine](bool paused) { engine.SetApplicationPaused(paused); });
    }

    device::EngineHost deviceLink(engine);
    device::Device device(DeviceSettingsFrom(options, engine), deviceLink.Host());

    // A direct start opens the game screen; otherwise the showcase stands in for the home
    // screen, and its Play button opens the first level (the scene changes between frames).
    const bool direct = !options.editor && !options.play.empty();
    bool playRequested = false;
    engine::Handle<core::UIGame> game;
    bool playing = direct;
    if (options.editor) {
        BuildEditorScene(engine, options.editorLoad, options.editorOut);
    } else if (direct) {
        game = BuildPlayScene(engine, options.play);
        if (!game)
            return 2;
    } else {
        BuildShowcase(engine, [&playRequested] { playRequested = true; });
    }

    const float fixedFrame = 1.0f / 60;
    auto last = Clock::now();
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (window) {
            if (!window->PumpEvents(engine.GetInput()))
                break;
            engine.GetCamera().SetWindowSize(window->WindowSize());
        }
        if (offscreen && frame + 1 == options.frames)
            engine.SetRenderer(offscreen.get());
        float seconds = fixedFrame;
        if (window || options.frames == 0) {
            auto now = Clock::now();
            seconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Step(seconds);
        device.MainThread().RunPending();
        if (engine.GetApplication().QuitRequested())
            break;
        if (playRequested) {
            playRequested = false;
            engine.GetScene().Clear();
            game = BuildPlayScene(engine, {"normal", "1", "1"});
            playing = static_cast<bool>(game);
        } else if (playing && !PlaySceneOpen(game)) {
            // Leaving the game screen ends a direct start; otherwise the showcase comes back.
            if (direct)
                break;
            playing = false;
            engine.GetScene().Clear();
            BuildShowcase(engine, [&playRequested] { playRequested = true; });
        }
        if (window && engine.GetInput().GetKeyDown(engine::Key::F12))
            SaveScreenshot(window->GetRenderer(), ScreenshotName(engine));
        if (window || options.frames == 0) {
            // Pace to the target frame rate; vsync may already have waited.
            int fps = engine.GetTime().TargetFrameRate();
            if (fps > 0)
                std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
        }
    }

    if (!options.screenshot.empty()) {
        engine::Renderer* renderer = window ? &window->GetRenderer() : offscreen.get();
        if (!renderer) {
            engine::Log::Error("no renderer for the screenshot " + options.screenshot);
            return 1;
        }
        SaveScreenshot(*renderer, options.screenshot);
    }
    engine.SetRenderer(nullptr);
    engine.SetClipboard(nullptr);
    return 0;
}

} // namespace hex::app
