/*
 * Drives an engine without a window by feeding its input object and then stepping frames of a
 * fixed length. Positions arrive in canvas units and pass through the camera to become screen
 * positions, and the last one is kept so that Release can use it. Press, MoveTo and Release only
 * hand over an event, so the caller must step a frame after them; Tap, Drag and the key helpers
 * step for themselves.
 */
#include "support/TestHost.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::testing {

using engine::Vector2;

TestHost::TestHost() : TestHost(Options{}) {}

// Members are set in the order they are declared, so both reads of hostOptions.dataFolder come
// before the move into options. With a folder given, ownFolder stays null and the folder is left
// on disk afterwards.
TestHost::TestHost(Options hostOptions)
    : ownFolder(hostOptions.dataFolder.empty() ? std::make_unique<TempFolder>() : nullptr),
      dataFolder(ownFolder ? ownFolder->Path() : hostOptions.dataFolder),
      engine(std::make_unique<engine::Engine>()), options(std::move(hostOptions)) {
    engine->GetCamera().SetWindowSize(options.windowPixels);
    // Never the player's own saves.
    engine->GetApplication().SetPersistentDataPath(dataFolder);
}

// Members go in reverse order: the offscreen renderer before the engine whose sprites it was made
// from, and the engine before its folder.
TestHost::~TestHost() = default;

void TestHost::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->Step(options.frameSeconds);
}

void TestHost::StepSeconds(float seconds) {
    // Rounds to the nearest frame but steps at least one: at 1/60 s a frame, 0.1 s is 6 frames and
    // 0.001 s is still 1.
    int frames = static_cast<int>(seconds / options.frameSeconds + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

Vector2 TestHost::ToScreen(Vector2 canvas) const {
    return engine->GetCamera().CanvasToScreen(canvas);
}

void TestHost::Press(Vector2 canvas) {
    pointer = canvas;
    if (fingerPointer) {
        engine->GetInput().OnTouch(kFinger, engine::TouchPhase::Began, ToScreen(canvas));
        return;
    }
    // The move comes first, so the pointer is already in place when the button goes down.
    engine->GetInput().OnMouseMove(ToScreen(canvas));
    engine->GetInput().OnMouseButton(0, true, ToScreen(canvas));
}

void TestHost::MoveTo(Vector2 canvas) {
    pointer = canvas;
    if (fingerPointer) {
        engine->GetInput().OnTouch(kFinger, engine::TouchPhase::Moved, ToScreen(canvas));
        return;
    }
    engine->GetInput().OnMouseMove(ToScreen(canvas));
}

void TestHost::Release() {
    if (fingerPointer) {
        engine->GetInput().OnTouch(kFinger, engine::TouchPhase::Ended, ToScreen(pointer));
        return;
    }
    engine->GetInput().OnMouseButton(0, false, ToScreen(pointer));
}

void TestHost::Tap(Vector2 canvas) {
    Press(canvas);
    Step();
    Release();
    Step();
}

void TestHost::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last move lands on the target: 0 to 100 in 10 steps
        // visits 10, 20, up to 100. With no steps the release happens at the start point.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t);
        Step();
    }
    Release();
    Step();
}

void TestHost::PressBack() {
    engine->GetInput().OnKey(engine::Key::Escape, true);
    Step();
    // The key goes up after the frame, so the release is in place before the next frame is
    // stepped.
    engine->GetInput().OnKey(engine::Key::Escape, false);
}

void TestHost::PressClose() {
    engine->GetInput().OnCloseRequest();
    Step();
}

void TestHost::PressKey(engine::Key key, std::initializer_list<engine::Key> held) {
    engine::Input& input = engine->GetInput();
    // The held keys go down before the key and come up after it, so they are down for the whole
    // frame.
    for (engine::Key h : held)
        input.OnKey(h, true);
    input.OnKey(key, true);
    Step();
    input.OnKey(key, false);
    for (engine::Key h : held)
        input.OnKey(h, false);
}

void TestHost::TypeText(std::string utf8) {
    engine->GetInput().OnTextInput(std::move(utf8));
    Step();
}

void TestHost::MoveClock(double seconds) {
    engine->GetClock().Advance(seconds);
}

bool TestHost::SaveScreenshot(const std::string& pngPath) {
    // Made on the first screenshot and kept for later ones. If it could not be made, the next call
    // tries again.
    if (!offscreen)
        offscreen = engine::CreateOffscreenRenderer(engine->GetSprites());
    if (!offscreen)
        return false;
    engine::DrawScene(engine->GetScene(), *offscreen);
    return offscreen->SaveScreenshot(pngPath);
}

engine::GameObject* TestHost::Find(std::string_view name) const {
    return engine->GetScene().Find(name);
}

std::string TestHost::TextOf(std::string_view name) const {
    engine::GameObject* object = Find(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // A missing object, an object with no Text and an empty text all give the same answer, so use
    // Find to tell them apart.
    return text ? text->text : std::string();
}

} // namespace hex::testing
