#pragma once

namespace hex::engine {
class Engine;
} // namespace hex::engine

namespace hex::app {

// What the web page adds to a run: addresses the game opens go to a new browser tab, and the
// page's back (the browser's back button or a phone's back gesture) arrives as the back key
// (HexWebBack).
void UseWebPage(engine::Engine& engine);

} // namespace hex::app
