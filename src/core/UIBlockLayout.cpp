/*
 * Assembles the game object for one block cell: its picture, a circle collider and two prepared
 * animations, with a UIBlock that holds pointers to both. The registered template builds on the
 * same function and then marks the block as part of a container.
 */
#include "core/GameLayouts.h"
#include "core/UIBlock.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/motion/TweenAnimation.h"

namespace hex::core {

void BuildBlockCell(engine::GameObject& cell) {
    cell.Rect().SetSize({106, 96});
    auto& image = cell.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& collider = cell.AddComponent<engine::CircleCollider2D>();
    collider.radius = UIBlock::kCreatedRadius;

    // The fall: up and aside, then down off the screen, spinning.
    auto& fall = cell.AddComponent<engine::TweenAnimation>();
    fall.kind = engine::TweenAnimation::Kind::LocalPath;
    fall.pathType = engine::PathType::CatmullRom;
    fall.duration = 1.3f;
    fall.ease = engine::Ease::InQuad;
    fall.autoPlay = true;
    // Held back at build time: with autoPlay set, enabling the component is what is meant to start
    // the fall.
    fall.SetEnabled(false);
    auto& spin = cell.AddComponent<engine::TweenAnimation>();
    spin.kind = engine::TweenAnimation::Kind::LocalRotate;
    spin.isRelative = true;
    // One and a half turns from the current angle, lasting as long as the fall so that both end
    // together.
    spin.endValue = {0, 0, 540};
    spin.duration = 1.3f;
    spin.ease = engine::Ease::Linear;
    spin.autoPlay = true;
    spin.SetEnabled(false);

    auto& block = cell.AddComponent<UIBlock>();
    block.mAniFall = &fall;
    block.mAniRotate = &spin;
}

void RegisterUIBlockTemplate(engine::Engine& engine) {
    engine.GetTemplates().Register(UIBlock::kTemplate, [](engine::GameObject& root) {
        BuildBlockCell(root);
        root.GetComponent<UIBlock>()->mType = Define::BlockType::container;
    });
}

} // namespace hex::core
