#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::ui {

// Shows the player's diamonds in the text beside it, following every change (a login gift, an
// unlock) while the screen is open.
class DiamondCounter : public engine::Cloneable<DiamondCounter> {
protected:
    void OnEnable() override;
    void Update() override;

private:
    void Write(bool always);

    int shown = -1;
};

// A diamond and the player's count beside it, the diamond centred at `at`.
void DiamondCount(engine::Engine& e, engine::Transform& parent, engine::Vector2 at);

} // namespace hex::ui
