#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/render/Renderer.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace hex::testing {

// Runs the real scene without a window: fixed frame time, pointer and keys fed through the
// same input path the window backend uses. Positions are canvas units (720 x 1280, y up).
class TestHost {
public:
    struct Options {
        engine::Vector2 windowPixels{720, 1280};
        float frameSeconds = 1.0f / 60;
        // The engine's persistent data folder (its preference store); empty: a fresh
        // folder of this host's own, removed with it.
        std::filesystem::path dataFolder;
    };

    TestHost();
    explicit TestHost(Options options);
    ~TestHost();

    engine::Engine& GetEngine() { return *engine; }
    engine::Scene& GetScene() { return engine->GetScene(); }

    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // The primary pointer: the mouse (which is also the first touch), or with UseFinger a
    // finger on a touch screen.
    void UseFinger(bool finger) { fingerPointer = finger; }
    void Press(engine::Vector2 canvas);
    void MoveTo(engine::Vector2 canvas);
    void Release();
    // Press, a frame, release, a frame.
    void Tap(engine::Vector2 canvas);
    // Press at `from`, move to `to` over `steps` frames, release, a frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
    engine::Vector2 PointerCanvas() const { return pointer; }
    static constexpr std::int64_t kFinger = 1;
    engine::Vector2 ToScreen(engine::Vector2 canvas) const;
    void PressBack();
    // The window's close button, then a frame.
    void PressClose();
    // A key pressed for a frame, with the `held` keys (Shift, Control) down around it.
    void PressKey(engine::Key key, std::initializer_list<engine::Key> held = {});
    // Text the keyboard typed, then a frame.
    void TypeText(std::string utf8);

    // The first active object with this name (or path), else nullptr.
    engine::GameObject* Find(std::string_view name) const;
    // The text of the Text component on the named object, or "" when there is none.
    std::string TextOf(std::string_view name) const;

    // The engine's persistent data folder.
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // Moves the engine's clock on (the daily rules read the day of the month).
    void MoveClock(double seconds);
    // Draws the scene as it stands into a 720 x 1280 PNG; false when it could not.
    bool SaveScreenshot(const std::string& pngPath);

private:
    // Declared first so the folder outlives the engine that keeps its store open.
    std::unique_ptr<TempFolder> ownFolder;
    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Engine> engine;
    Options options;
    engine::Vector2 pointer;
    bool fingerPointer = false;
    std::unique_ptr<engine::Renderer> offscreen;
};

} // namespace hex::testing
