#pragma once

#include <functional>

namespace hex::engine {
class Engine;
}

namespace hex::app {

// The scene shown until the game's screens exist: the logo's hexagons pop in, a title, and
// a Play button that clicks and then calls `onPlay`.
void BuildShowcase(engine::Engine& engine, std::function<void()> onPlay);

} // namespace hex::app
