#pragma once

#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/EventBus.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/FrameDrawer.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/services/WebClient.h"

#include <cstdint>
#include <memory>

namespace hex::engine {

class Renderer;

// The running game: one scene and the services its components use. One engine runs at a
// time (the game, or one test); components reach it through Component::GetEngine(), and
// code outside the scene through Engine::Current().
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
    Time& GetTime() { return time; }
    Input& GetInput() { return input; }
    Camera& GetCamera() { return camera; }
    RoutineScheduler& GetRoutines() { return routines; }
    TweenManager& GetTweens() { return tweens; }
    Physics2D& GetPhysics() { return physics; }
    Templates& GetTemplates() { return templates; }
    EventSystem& GetEventSystem() { return eventSystem; }
    Clock& GetClock() { return clock; }
    Random& GetRandom() { return random; }
    EventBus& GetEvents() { return events; }
    Resources& GetResources() { return resources; }
    WebClient& GetWeb() { return web; }
    Application& GetApplication() { return application; }
    // Opened at first use in the application's persistent data folder, so the folder is set
    // (--data-dir, a test's own folder) before anything reads or saves.
    PrefStore& GetPrefs();
    // Silent and recording (NullAudioDevice) until a real device is set.
    AudioDevice& GetAudio() { return *audio; }
    // Pictures of the assets folder, by sheet and exact name; made at first use.
    SpriteLibrary& GetSprites();
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    Clipboard& GetClipboard() { return *clipboard; }
    // The system clipboard of the window backend; nullptr goes back to the in-memory one.
    void SetClipboard(Clipboard* value) { clipboard = value ? value : &memoryClipboard; }

    // Drawing is optional: a headless run has no renderer. A new renderer gets the next
    // frame drawn whether the scene changed or not.
    void SetRenderer(Renderer* value) {
        renderer = value;
        drawer.RequestRedraw();
    }
    Renderer* GetRenderer() const { return renderer; }
    // Whether the last Step drew a picture: only frames whose picture changed are drawn.
    bool FrameDrawn() const { return frameDrawn; }

    // Runs one frame of `seconds` real time: input, fixed steps (triggers), Start, pointer
    // events, Update, routines, tweens, LateUpdate, drawing (when the picture changed), end of frame, deferred destroys,
    // then web requests and audio.
    void Step(float seconds);
    void SetApplicationPaused(bool paused);

private:
    Time time;
    Input input;
    Camera camera;
    RoutineScheduler routines;
    TweenManager tweens;
    Physics2D physics;
    Templates templates;
    EventSystem eventSystem;
    Clock clock;
    Random random;
    EventBus events;
    Resources resources;
    WebClient web;
    Application application;
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SpriteLibrary> sprites;
    MemoryClipboard memoryClipboard;
    Clipboard* clipboard = &memoryClipboard;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;
    FrameDrawer drawer;
    bool frameDrawn = false;
    Engine* previous = nullptr;
    std::uint64_t runId;
};

} // namespace hex::engine
