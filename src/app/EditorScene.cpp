/*
 * Sets up a level editor run: one canvas object at the camera's canvas size, with the block editor
 * built under its transform.
 */
#include "app/EditorScene.h"

#include "core/UIBlockEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace hex::app {

void BuildEditorScene(engine::Engine& engine, const std::vector<std::string>& load,
                      const std::string& writePath) {
    engine::GameObject& canvas = engine.GetScene().CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.Rect().SetSize({engine::Camera::kCanvasWidth, engine::Camera::kCanvasHeight});
    core::EditorSettings settings;
    // Three entries are taken in order as family, chapter and level; a list of any other length
    // leaves the settings' defaults.
    if (load.size() == 3) {
        settings.family = load[0];
        settings.chapter = load[1];
        settings.level = load[2];
    }
    settings.writePath = writePath;
    core::BuildUIBlockEditor(engine, canvas.GetTransform(), settings);
}

} // namespace hex::app
