#pragma once

#include <vector>

namespace hex::engine {

// Where a window stands on the desktop, in window points: its windowed size and position
// (kept while it is full screen) and whether it is full screen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 450;
    int height = 800;
    bool positioned = false; // false: centred on the first display
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The usable area of one display, in the same points.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The placement made to fit a display that exists now: the size no larger than the display
// the window stands on (the first display when it stands on none or was never positioned),
// and the window moved fully onto it. A window whose position lies on no display is
// centred again. With no display known the placement is kept.
WindowPlacement ClampToDisplays(WindowPlacement wanted, const std::vector<DisplayArea>& displays);

} // namespace hex::engine
