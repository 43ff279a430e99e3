#pragma once

#include "platform/engine/Math.h"

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::rewards {

class UIGiftIcon;

// A gift icon at `at` under `parent`: the promoted app's icon on a round plate with a small
// gift badge, hidden until there is something to show.
UIGiftIcon& BuildUIGiftIcon(engine::Engine& engine, engine::Transform& parent, engine::Vector2 at,
                            bool showMoreDialog);

} // namespace hex::rewards
