/*
 * Builds the running game and drives it one frame at a time. Step is the path control takes: input
 * and time first, then the scene's phases with routines and tweens between them, then drawing,
 * cleanup and the background services. Preferences and sprites are made on first request from
 * folders read at that moment, so those folders must be set earlier. Engines stack through
 * `current` and `previous`, so the last one made must be the first destroyed.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Time.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/FrameDrawer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/EventBus.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/FocusNavigator.h"

#include <cassert>

namespace hex::engine {

namespace {
Engine* current = nullptr;
// Counts up only, so no two engines of a process share a run id; the first gets 1.
std::uint64_t runs = 0;
} // namespace

struct Engine::Services {
    // The engine is still being constructed here and its `services` pointer is not set yet, so
    // Templates may keep the reference but must not call the service getters from its constructor.
    explicit Services(Engine& engine) : templates(engine) {}

    Time time;
    Input input;
    Camera camera;
    RoutineScheduler routines;
    TweenManager tweens;
    Physics2D physics;
    Templates templates;
    EventSystem eventSystem;
    FocusNavigator focus;
    Clock clock;
    Random random;
    EventBus events;
    Resources resources;
    WebClient web;
    Application application;
    MemoryClipboard memoryClipboard;
    FrameDrawer drawer;
};

Engine::Engine()
    : services(std::make_unique<Services>(*this)), audio(std::make_unique<NullAudioDevice>()),
      clipboard(&services->memoryClipboard), scene(std::make_unique<Scene>(*this)),
      previous(current), runId(++runs) {
    // Set last: while the Scene is being constructed, Current() still gives the previous engine,
    // if there is one.
    current = this;
}

Time& Engine::GetTime() {
    return services->time;
}
Input& Engine::GetInput() {
    return services->input;
}
Camera& Engine::GetCamera() {
    return services->camera;
}
RoutineScheduler& Engine::GetRoutines() {
    return services->routines;
}
TweenManager& Engine::GetTweens() {
    return services->tweens;
}
Physics2D& Engine::GetPhysics() {
    return services->physics;
}
Templates& Engine::GetTemplates() {
    return services->templates;
}
EventSystem& Engine::GetEventSystem() {
    return services->eventSystem;
}
FocusNavigator& Engine::GetFocus() {
    return services->focus;
}
Clock& Engine::GetClock() {
    return services->clock;
}
Random& Engine::GetRandom() {
    return services->random;
}
EventBus& Engine::GetEvents() {
    return services->events;
}
Resources& Engine::GetResources() {
    return services->resources;
}
WebClient& Engine::GetWeb() {
    return services->web;
}
Application& Engine::GetApplication() {
    return services->application;
}

// The clipboard is borrowed, not owned: its owner must keep it alive or pass nullptr before
// destroying it.
void Engine::SetClipboard(Clipboard* value) {
    clipboard = value ? value : &services->memoryClipboard;
}

SpriteLibrary& Engine::GetSprites() {
    if (!sprites)
        sprites = std::make_unique<SpriteLibrary>(services->resources.AssetsFolder().string());
    return *sprites;
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    // A null device becomes a new silent one, so GetAudio always has an object to return. The old
    // device is destroyed here, and pointers to it end with it.
    audio = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

PrefStore& Engine::GetPrefs() {
    if (!prefs)
        prefs = std::make_unique<PrefStore>(services->application.PersistentDataPath());
    return *prefs;
}

Engine::~Engine() {
    // The scene goes first: its components may still use the services.
    scene.reset();
    // Restored only after the scene is gone, so components being torn down still reach this engine
    // through Current().
    current = previous;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Step(float seconds) {
    Services& s = *services;
    s.routines.SetInFrame(true);
    s.input.BeginFrame();
    // With time scale 1 and nothing left over, a 0.05 s frame gives two steps of 0.02 s and
    // carries 0.01 s into the next; a short frame may give none.
    int fixedSteps = s.time.BeginFrame(seconds);
    for (int i = 0; i < fixedSteps; ++i) {
        s.physics.Step(*scene);
        s.routines.ResumeFixedStep();
    }
    scene->CollectActive();
    scene->RunStart();
    // Pointer events and focus keys come before Update, so Update sees their effects in the same
    // frame.
    s.eventSystem.Process(*scene, s.input, s.camera);
    s.focus.Process(*scene, s.input, s.eventSystem);
    scene->RunUpdate();
    s.routines.ResumeFrame(s.time.DeltaTime());
    s.tweens.Update(s.time.DeltaTime());
    scene->RunLateUpdate();
    // A close request no screen took to ask about first ends the run.
    if (s.input.TakeCloseRequest())
        s.application.RequestQuit();
    s.focus.PlaceRing(*scene);
    // Without a renderer this is false and the drawer is not called.
    frameDrawn = renderer != nullptr && s.drawer.Draw(*scene, *renderer);
    s.routines.ResumeEndOfFrame();
    scene->RunEndOfFrame();
    scene->ProcessDestroys(s.time.DeltaTime());
    s.routines.SetInFrame(false);
    s.web.Poll();
    // Tests the pointer instead of calling GetPrefs, which would open the store. Retries and audio
    // take unscaled time, so they go on when the time scale is 0.
    if (prefs)
        prefs->RetryWhenDue(s.time.UnscaledDeltaTime());
    audio->Update(s.time.UnscaledDeltaTime());
    s.time.EndFrame();
}

bool Engine::FrameDrawnWhole() const {
    // LastWhole alone could describe an earlier picture, so this frame must have been drawn too.
    return frameDrawn && services->drawer.LastWhole();
}

void Engine::SetRenderer(Renderer* value) {
    renderer = value;
    services->drawer.RequestRedraw();
}

void Engine::SetApplicationPaused(bool paused) {
    // Audio switches first, so the scene's handlers already find it held or released.
    audio->SetPaused(paused);
    scene->BroadcastApplicationPause(paused);
}

} // namespace hex::engine
