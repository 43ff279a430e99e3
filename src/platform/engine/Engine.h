#pragma once

#include <cstdint>
#include <memory>

namespace hex::engine {

class Application;
class AudioDevice;
class Camera;
class Clipboard;
class Clock;
class EventBus;
class EventSystem;
class FocusNavigator;
class Input;
class Physics2D;
class PrefStore;
class Random;
class Renderer;
class Resources;
class RoutineScheduler;
class Scene;
class SpriteLibrary;
class Templates;
class Time;
class TweenManager;
class WebClient;

// The running game: one scene and the services its components use. One engine runs at a
// time (the game, or one test); components reach it through Component::GetEngine(), and
// code outside the scene through Engine::Current(). It only hands the services out: a file
// that uses one includes that service's header.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Tells one engine's lifetime from the next one's (tests run many in one process).
    std::uint64_t RunId() const { return runId; }

    Scene& GetScene() { return *scene; }
    Time& GetTime();
    Input& GetInput();
    Camera& GetCamera();
    RoutineScheduler& GetRoutines();
    TweenManager& GetTweens();
    Physics2D& GetPhysics();
    Templates& GetTemplates();
    EventSystem& GetEventSystem();
    FocusNavigator& GetFocus();
    Clock& GetClock();
    Random& GetRandom();
    EventBus& GetEvents();
    Resources& GetResources();
    WebClient& GetWeb();
    Application& GetApplication();
    // Opened at first use in the application's persistent data folder, so the folder is set
    // (--data-dir, a test's own folder) before anything reads or saves.
    PrefStore& GetPrefs();
    // Whether anything has opened the preference store yet.
    bool PrefsOpen() const { return prefs != nullptr; }
    // Silent and recording (NullAudioDevice) until a real device is set.
    AudioDevice& GetAudio() { return *audio; }
    // Pictures of the assets folder, by sheet and exact name; made at first use.
    SpriteLibrary& GetSprites();
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    Clipboard& GetClipboard() { return *clipboard; }
    // The system clipboard of the window backend; nullptr goes back to the in-memory one.
    void SetClipboard(Clipboard* value);

    // Drawing is optional: a headless run has no renderer. A new renderer gets the next
    // frame drawn whether the scene changed or not.
    void SetRenderer(Renderer* value);
    Renderer* GetRenderer() const { return renderer; }
    // Whether the last Step drew a picture: only frames whose picture changed are drawn.
    bool FrameDrawn() const { return frameDrawn; }
    // Whether this frame's picture was drawn whole rather than only where it changed.
    bool FrameDrawnWhole() const;

    // Runs one frame of `seconds` real time: input, fixed steps (triggers), Start, pointer
    // events, the focus keys, Update, routines, tweens, LateUpdate, a close request nobody
    // took (a quit), drawing (when the picture changed), end of frame, deferred destroys, then
    // web requests and audio.
    void Step(float seconds);
    void SetApplicationPaused(bool paused);

private:
    // The services every engine has, defined in Engine.cpp.
    struct Services;
    std::unique_ptr<Services> services;
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SpriteLibrary> sprites;
    Clipboard* clipboard;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;
    bool frameDrawn = false;
    Engine* previous = nullptr;
    std::uint64_t runId;
};

} // namespace hex::engine
