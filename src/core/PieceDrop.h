#pragma once

#include "platform/engine/Math.h"

#include <optional>
#include <vector>

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::core {

class UIBlockContainer;

// Where a player presses and lets go to put a piece in its place: what scripts and tests
// use to play a level through real drags. Canvas units, origin lower left.
namespace piece_drop {

engine::Vector2 CanvasOf(const engine::Transform& transform);
// A point where a press reaches the piece (the topmost target there); none when every cell
// of it is covered.
std::optional<engine::Vector2> PressPoint(engine::Engine& engine, UIBlockContainer& piece);
// Where to let go so that the piece's cells, dragged at kDragScale and 150 units above the
// pointer, lie centred over these board cells.
engine::Vector2 DropPointOver(UIBlockContainer& piece, const std::vector<engine::Vector2>& cells);
// The piece's turn in degrees, 0 to 360.
float Turn(const UIBlockContainer& piece);

} // namespace piece_drop
} // namespace hex::core
