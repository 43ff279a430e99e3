#pragma once

#include <string>
#include <vector>

namespace hex::engine {
class Engine;
}

namespace hex::app {

// The level editor's own scene (--editor): the canvas and the editor, nothing of the game.
// `load` is FAMILY CHAPTER LEVEL or empty; `writePath` is where Write appends, or empty.
void BuildEditorScene(engine::Engine& engine, const std::vector<std::string>& load,
                      const std::string& writePath);

} // namespace hex::app
