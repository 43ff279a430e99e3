#pragma once

#include <string>
#include <vector>

namespace hex::engine {
class Engine;
}

namespace hex::app {

// The scene of a direct start (--play FAMILY CHAPTER LEVEL): the controller with that
// selection and the game screen shown on the level. False, with a log line, when the
// family, chapter or level is not one the game has.
bool BuildPlayScene(engine::Engine& engine, const std::vector<std::string>& play);

// Whether the game screen of a direct start is still open.
bool PlaySceneOpen(engine::Engine& engine);

} // namespace hex::app
