/*
 * Registers the recipe for an empty piece: a box collider, a child image and the UIBlockContainer
 * that refers to it. It sets no sizes, because Creat gives root, collider and image their common
 * size once the piece's cells are known.
 */
#include "core/GameLayouts.h"
#include "core/UIBlockContainer.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Image.h"

namespace hex::core {

// The callback holds the engine by reference, so the engine must outlive the registered template.
void RegisterUIBlockContainerTemplate(engine::Engine& engine) {
    engine.GetTemplates().Register(UIBlockContainer::kTemplate, [&engine](
                                                                    engine::GameObject& root) {
        // Placed from the tray's upper-left corner, turning about its centre.
        root.Rect().SetAnchors({0, 1}, {0, 1});
        root.Rect().pivot = {0.5f, 0.5f};
        root.AddComponent<engine::BoxCollider2D>();
        engine::GameObject& img = engine.GetScene().CreateGameObject("Img", &root.GetTransform());
        auto& image = img.AddComponent<engine::Image>();
        image.raycastTarget = false;
        auto& piece = root.AddComponent<UIBlockContainer>();
        piece.mImg = &img;
    });
}

} // namespace hex::core
