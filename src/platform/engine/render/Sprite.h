#pragma once

#include "platform/engine/Math.h"

#include <string>

namespace hex::engine {

// A picture the game can show: its sheet, exact name, file and native size in canvas units.
// Sprites live for the whole run, so the game compares them by pointer.
struct Sprite {
    std::string sheet;
    std::string name;
    std::string path;
    Vector2 size;
    int id = 0;
};

} // namespace hex::engine
