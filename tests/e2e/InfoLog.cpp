#include <cstdlib>

// These tests read the game's information lines, which a run prints only when asked.
[[maybe_unused]] static const bool kInfoLog = setenv("HEXMOSAIC_LOG", "info", 0) == 0;
