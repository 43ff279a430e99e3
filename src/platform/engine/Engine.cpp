#include "platform/engine/Engine.h"

#include "platform/engine/backend/null/NullAudioDevice.h"
#include "platform/engine/render/SceneRenderer.h"

#include <cassert>

namespace hex::engine {

namespace {
Engine* current = nullptr;
std::uint64_t runs = 0;
} // namespace

Engine::Engine()
    : templates(*this), audio(std::make_unique<NullAudioDevice>()),
      scene(std::make_unique<Scene>(*this)), previous(current), runId(++runs) {
    current = this;
}

SpriteLibrary& Engine::GetSprites() {
    if (!sprites)
        sprites = std::make_unique<SpriteLibrary>(resources.AssetsFolder().string());
    return *sprites;
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    audio = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

PrefStore& Engine::GetPrefs() {
    if (!prefs)
        prefs = std::make_unique<PrefStore>(application.PersistentDataPath());
    return *prefs;
}

Engine::~Engine() {
    // The scene goes first: its components may still use the services.
    scene.reset();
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
    routines.SetInFrame(true);
    input.BeginFrame();
    int fixedSteps = time.BeginFrame(seconds);
    for (int i = 0; i < fixedSteps; ++i) {
        physics.Step(*scene);
        routines.ResumeFixedStep();
    }
    scene->CollectActive();
    scene->RunStart();
    eventSystem.Process(*scene, input, camera);
    scene->RunUpdate();
    routines.ResumeFrame(time.DeltaTime());
    tweens.Update(time.DeltaTime());
    scene->RunLateUpdate();
    if (renderer)
        DrawScene(*scene, *renderer);
    routines.ResumeEndOfFrame();
    scene->RunEndOfFrame();
    scene->ProcessDestroys(time.DeltaTime());
    routines.SetInFrame(false);
    web.Poll();
    audio->Update(time.UnscaledDeltaTime());
    time.EndFrame();
}

void Engine::SetApplicationPaused(bool paused) {
    audio->SetPaused(paused);
    scene->BroadcastApplicationPause(paused);
}

} // namespace hex::engine
