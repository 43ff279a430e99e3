/*
 * Finds or rebuilds a root object through the caller's handle, then moves it last among the
 * scene's roots.
 */
#include "platform/engine/scene/OverlayRoot.h"

#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace hex::engine {

GameObject& OverlayRoot(Scene& scene, Handle<GameObject>& kept, const char* name) {
    GameObject* root = kept.Get();
    if (!root) {
        root = &scene.CreateGameObject(name);
        // One canvas unit is 0.01 world units, so the 720-wide root spans 7.2 and children use
        // canvas units.
        root->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        root->Rect().SetSize({Camera::kCanvasWidth, Camera::kCanvasHeight});
        scene.KeepOnClear(*root);
        kept = root;
    }
    scene.SetRootIndex(root->GetTransform(), static_cast<int>(scene.Roots().size()) - 1);
    return *root;
}

} // namespace hex::engine
