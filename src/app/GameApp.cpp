#include "app/GameApp.h"

#include "app/AssetsFolder.h"
#include "app/EditorScene.h"
#include "app/FrameStats.h"
#include "app/PlayScene.h"
#include "app/QuitPath.h"
#include "app/RunLog.h"
#include "app/Script.h"
#include "app/ShellScene.h"
#include "app/UiDump.h"
#include "app/WindowMemory.h"
#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/backend/sdl/Window.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/Resources.h"
#include "promo/SelfAdDefine.h"
#include "ui/UIControl.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#ifdef __EMSCRIPTEN__
#include "app/WebPage.h"

#include <emscripten.h>
#endif

namespace hex::app {

namespace {

using Clock = std::chrono::steady_clock;

void ApplyServices(const AppOptions& options, engine::Engine& engine) {
    if (!options.dataDir.empty())
        engine.GetApplication().SetPersistentDataPath(options.dataDir);
    // The optional is tested and not its value, so --seed 0 counts as given.
    std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine.GetRandom().SetSeed(seed);
    engine::Log::Info("random seed " + std::to_string(seed) + " (repeat this run with --seed " +
                      std::to_string(seed) + ")");
    if (!options.promoServer.empty()) {
        // Only the server address is replaced; the rest of the current settings go back as they
        // were.
        promo::PromoSettings settings = promo::SelfAdDefine::Settings();
        settings.serverBase = options.promoServer;
        promo::SelfAdDefine::SetSettings(settings);
    }
    if (!options.clock.empty() && !engine.GetClock().StartAtLocal(options.clock))
        engine::Log::Error("--clock: not a local time: " + options.clock +
                           "; the real clock is used");
}

// The simulated device's ad script; none (and exit code 2) when it cannot be used.
std::optional<device::AdScript> AdScriptFrom(const AppOptions& options) {
    // An empty script is a valid result, unlike no value, which makes RunGame return 2.
    if (options.adScript.empty())
        return device::AdScript{};
    if (options.device != "android-sim") {
        engine::Log::Info("--ad-script: a desktop has no ad networks; \"" + options.adScript +
                          "\" is not read");
        return device::AdScript{};
    }
    std::string error;
    auto script = device::AdScript::Load(options.adScript, error);
    if (!script)
        std::cerr << "--ad-script: " << error << "\n";
    return script;
}

device::DeviceSettings DeviceSettingsFrom(const AppOptions& options, engine::Engine& engine) {
    device::DeviceSettings settings;
    // A name that does not parse counts as a desktop.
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
    // With an error code passed in, a folder that cannot be created does not throw here.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The frame count keeps two pictures from the same second apart: frames 60 and 75 in second
    // 1000 give hexmosaic-1000-60.png and hexmosaic-1000-75.png.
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

// One run: set up by Start, then one Frame per frame until it returns false, then Finish.
// Every member lives as long as the run, so a browser can call Frame from its own loop.
class GameRun {
public:
    explicit GameRun(const AppOptions& runOptions) : options(runOptions) {}

    // 0, or the exit code of a run that cannot start.
    int Start();
    // False once the run is over: the window closed, a quit, the frames or the script done.
    bool Frame();
    // Saves, the last pictures and the UI dump; the exit code.
    int Finish();
    // The last frame drew a picture.
    bool Drawn() const { return engine.FrameDrawn(); }

private:
    // Headless runs draw only for pictures: the screenshot and a script's shots.
    bool DrawInto(const std::string& path);

    const AppOptions options;
    std::unique_ptr<FrameStats> frameStats;
    engine::Engine engine;
    std::unique_ptr<engine::Window> window;
    std::optional<WindowMemory> windowMemory;
    std::unique_ptr<engine::Renderer> offscreen;
    std::optional<device::EngineHost> deviceLink;
    std::optional<device::Device> device;
    std::optional<Script> script;
    std::unique_ptr<data::SaveBatch> startupSaves;
    bool wallClock = false;
    bool scripted = false;
    Clock::time_point last;
    int framesLeft = 0;
    int frame = 0;
    // The run ends through the one way out (Finish), which lets go of the window's renderer
    // before the scene goes.
    int exitCode = 0;
};

int GameRun::Start() {
    // A run with a data folder of its own keeps its log there, as it does the window.
    RunLog::SetUp(options.verbose, options.dataDir.empty()
                                       ? engine::Application::StatePath()
                                       : std::filesystem::path(options.dataDir));
    if (!options.frameStats.empty()) {
        frameStats = FrameStats::Create(options.frameStats);
        if (!frameStats)
            return 2;
    }
    std::optional<device::AdScript> adScript = AdScriptFrom(options);
    if (!adScript)
        return 2;
    if (options.realtime && !options.headless)
        engine::Log::Info("--realtime: a window already runs on the wall clock");
    if (!UseAssetsFolder(options.assets, engine))
        return 2;
    ApplyServices(options, engine);

    // A run with a data folder of its own keeps the window there too.
    const std::filesystem::path dataFolder = engine.GetApplication().PersistentDataPath();
    windowMemory.emplace(options.dataDir.empty() ? engine::Application::StatePath() : dataFolder,
                         dataFolder);
    if (!options.headless) {
        engine::WindowOptions windowOptions = DesktopWindowOptions(options, windowMemory->Load());
#ifndef __EMSCRIPTEN__
        // A web page's files are memory: kept pixels would only be a second copy.
        windowOptions.spriteCache = engine::Application::TemporaryCachePath() / "sprites";
#endif
        std::string whyNot;
        window = engine::Window::Create(windowOptions, engine.GetSprites(), &whyNot);
        if (!window) {
            std::cerr << "hexmosaic: no window can be opened (" << whyNot
                      << "); run with --headless to play without one\n";
            return 2;
        }
    }
    if (window) {
        // A window's run is heard; without a device it stays silent (logged once).
        engine.SetAudioDevice(engine::OpenSdlAudioDeviceAfterFirstFrame());
        engine.SetRenderer(&window->GetRenderer());
        engine.SetClipboard(&window->GetClipboard());
        engine.GetApplication().SetMoveTaskToBack([this] { window->Minimise(); });
        window->SetPauseHandler([this](bool paused) { engine.SetApplicationPaused(paused); });
        window->SetFocusHandler(
            [this](bool focused) { engine.GetAudio().SetMusicPaused(!focused); });
    }

#ifdef __EMSCRIPTEN__
    UseWebPage(engine);
#endif
    deviceLink.emplace(engine);
    device::DeviceSettings deviceSettings = DeviceSettingsFrom(options, engine);
    deviceSettings.adScript = std::move(*adScript);
    device.emplace(deviceSettings, deviceLink->Host());

    std::string scriptError;
    if (!options.script.empty())
        if (std::optional<Script> loaded = Script::Load(options.script, scriptError))
            script.emplace(std::move(*loaded));
    if (!scriptError.empty()) {
        std::cerr << scriptError << '\n';
        return 2;
    }

    // The stores' first records and the play counter of a direct start go to disk in one
    // write, once the first frame has run.
    startupSaves = std::make_unique<data::SaveBatch>();

    if (options.editor) {
        BuildEditorScene(engine, options.editorLoad, options.editorOut);
    } else {
        ui::UIControl& control = BuildShellScene(engine, options.menu == "list");
        if (!options.play.empty() && !StartLevel(control, options.play))
            return 2;
    }

    // A window, an endless run without a script or --realtime follow the wall clock; other
    // headless runs step fixed frames as fast as they can.
    wallClock = window || (options.frames == 0 && !script) || options.realtime;
    last = Clock::now();
    scripted = script.has_value();
    // With a script, --frames counts from its last step.
    framesLeft = options.frames;
    return 0;
}

bool GameRun::DrawInto(const std::string& path) {
    engine::Renderer* renderer = window ? &window->GetRenderer() : offscreen.get();
    if (!window) {
        if (!offscreen)
            offscreen = engine::CreateOffscreenRenderer(engine.GetSprites());
        renderer = offscreen.get();
        if (renderer)
            engine::DrawScene(engine.GetScene(), *renderer);
    }
    return renderer && renderer->SaveScreenshot(path);
}

bool GameRun::Frame() {
    const float fixedFrame = 1.0f / 60;
    if (!scripted && options.frames > 0 && framesLeft-- <= 0)
        return false;
    const auto awake = Clock::now();
    // What the first picture does not need waits until it is on screen.
    if (window && frame == 1) {
        if (const engine::Sprite* logo = engine.GetSprites().Get("UI", "g_hex_logo"))
            window->SetIcon(*logo);
        window->OpenGameControllers();
    }
    if (window) {
        if (!window->PumpEvents(engine.GetInput()))
            return false;
        engine.GetCamera().SetWindowSize(window->WindowSize());
    }
    // The first frame counts one frame's time, so that a screen fading in shows its
    // first step at once instead of a picture of the empty background.
    float seconds = fixedFrame;
    if (wallClock) {
        auto now = Clock::now();
        if (frame > 0)
            seconds = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    const auto drawInto = [this](const std::string& path) { return DrawInto(path); };
    if (scripted && !script->BeforeFrame(engine, drawInto)) {
        scripted = false;
        if (!script->Error().empty()) {
            std::cerr << script->Error() << '\n';
            exitCode = 2;
            return false;
        }
        // A headless script without a frame count ends with its last step.
        if (!window && options.frames == 0)
            return false;
    }
    engine.Step(seconds);
    device->MainThread().RunPending();
    startupSaves.reset();
    if (engine.GetApplication().QuitRequested())
        return false;
    if (window && engine.GetInput().GetKeyDown(engine::Key::F12))
        SaveScreenshot(window->GetRenderer(), ScreenshotName(engine));
    if (frameStats) {
        const double workMs =
            std::chrono::duration<double, std::milli>(Clock::now() - awake).count();
        const bool hash = options.frameHashes && window && engine.FrameDrawn();
        frameStats->Add(frame, workMs, engine.FrameDrawn(), engine.FrameDrawnWhole(),
                        hash ? window->GetRenderer().PictureHash() : std::nullopt);
    }
    ++frame;
#ifndef __EMSCRIPTEN__
    // The browser calls each frame when it draws; here the loop paces itself.
    const bool lastFrame = !scripted && options.frames > 0 && framesLeft <= 0;
    if (wallClock && !lastFrame) {
        // Pace to the target frame rate; vsync may already have waited. A frame that drew
        // nothing sleeps until the next frame is due or an event comes, whichever is first.
        int fps = engine.GetTime().TargetFrameRate();
        auto due = last + std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
        if (window && !engine.FrameDrawn())
            window->WaitForEvent(static_cast<int>(std::ceil(
                std::chrono::duration<double, std::milli>(due - Clock::now()).count())));
        else if (fps > 0)
            std::this_thread::sleep_until(due);
    }
#endif
    return true;
}

int GameRun::Finish() {
    SaveEveryStore(engine);
    if (window)
        windowMemory->Save(window->Placement());
    if (options.dumpUi)
        std::cout << DumpUi(engine.GetScene()) << std::endl;
    if (!options.screenshot.empty() && exitCode == 0) {
        if (DrawInto(options.screenshot)) {
            engine::Log::Info("screenshot saved: " + options.screenshot);
        } else {
            engine::Log::Error("could not save the screenshot " + options.screenshot);
            exitCode = 1;
        }
    }
    engine.SetRenderer(nullptr);
    engine.SetClipboard(nullptr);
    return exitCode;
}

#ifdef __EMSCRIPTEN__
// The browser runs one frame per animation frame; the run lives until the page goes.
void BrowserFrame(void* run) {
    auto* game = static_cast<GameRun*>(run);
    static bool shown = false;
    const bool going = game->Frame();
    if (going && !shown && game->Drawn()) {
        shown = true;
        // The page takes its loading screen down and measures the start from here.
        EM_ASM({
            if (Module.onFirstFrame)
                Module.onFirstFrame();
        });
    }
    if (!going) {
        emscripten_cancel_main_loop();
        const int code = game->Finish();
        delete game;
        emscripten_force_exit(code);
    }
}
#endif

} // namespace

int RunGame(const AppOptions& options) {
    auto run = std::make_unique<GameRun>(options);
    if (const int code = run->Start())
        return code;
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, true);
    return 0;
#else
    while (run->Frame()) {
    }
    return run->Finish();
#endif
}

} // namespace hex::app
