#pragma once

namespace hex::engine {
class Engine;
}

namespace hex::app {

// The scene shown until the game's screens exist: the logo's hexagons pop in, a title, and
// a button that plays a click.
void BuildShowcase(engine::Engine& engine);

} // namespace hex::app
