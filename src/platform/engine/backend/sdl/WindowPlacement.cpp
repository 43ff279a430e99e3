/*
 * Fits a wanted window rectangle to the displays given, choosing one display by the window's
 * centre, then limiting the size and finally the position, which depends on the limited size.
 */
#include "platform/engine/backend/sdl/WindowPlacement.h"

#include <algorithm>

namespace hex::engine {

namespace {

bool Contains(const DisplayArea& area, int x, int y) {
    // The right and bottom edges are excluded, so a point at x = 1920 belongs to a display
    // starting there, not to one spanning 0 to 1920.
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

} // namespace

WindowPlacement ClampToDisplays(WindowPlacement wanted, const std::vector<DisplayArea>& displays) {
    if (displays.empty())
        return wanted;
    const DisplayArea* home = &displays.front();
    bool onDisplay = false;
    if (wanted.positioned) {
        const int centreX = wanted.x + wanted.width / 2;
        const int centreY = wanted.y + wanted.height / 2;
        for (const DisplayArea& area : displays)
            if (Contains(area, centreX, centreY)) {
                home = &area;
                onDisplay = true;
                break;
            }
    }
    wanted.width = std::clamp(wanted.width, 1, std::max(home->width, 1));
    wanted.height = std::clamp(wanted.height, 1, std::max(home->height, 1));
    if (!onDisplay) {
        wanted.positioned = false;
        return wanted;
    }
    // The width was limited first, so the upper bound cannot fall below home->x. On a display 1920
    // wide at 0, a 450 wide window at 1600 moves to 1470.
    wanted.x = std::clamp(wanted.x, home->x, home->x + home->width - wanted.width);
    wanted.y = std::clamp(wanted.y, home->y, home->y + home->height - wanted.height);
    return wanted;
}

} // namespace hex::engine
