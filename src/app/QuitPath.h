#pragma once

namespace hex::engine {
class Engine;
}

namespace hex::app {

// The one way a run ends, whatever asked for it (the window's close button, Ctrl+Q, a
// signal, the game's own quit, the last of --frames): every store this run has opened
// saves its records again and the preference store is flushed, so the exit code 0 that
// follows means everything is on disk. The game asks for it with Application::RequestQuit.
void SaveEveryStore(engine::Engine& engine);

} // namespace hex::app
