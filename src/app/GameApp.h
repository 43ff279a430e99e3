#pragma once

#include "app/CommandLine.h"

namespace hex::app {

// One run of the game: the engine and device services set up from the options, a window
// (or none when headless), the scene, and the frame loop until the window closes or the
// asked number of frames has run. Returns the exit code.
int RunGame(const AppOptions& options);

} // namespace hex::app
