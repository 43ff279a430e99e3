#pragma once

#include "platform/engine/scene/Handle.h"

#include <string>
#include <vector>

namespace hex::engine {
class Engine;
}
namespace hex::core {
class UIGame;
}

namespace hex::app {

// The scene of a direct start (--play FAMILY CHAPTER LEVEL): the controller with that
// selection and the game screen shown on the level. False, with a log line, when the
// family, chapter or level is not one the game has. Gives the game screen, or an empty
// handle when the selection was refused.
engine::Handle<core::UIGame> BuildPlayScene(engine::Engine& engine,
                                            const std::vector<std::string>& play);

// Whether the game screen is still open.
bool PlaySceneOpen(const engine::Handle<core::UIGame>& game);

} // namespace hex::app
