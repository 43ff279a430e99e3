#pragma once

#include "platform/engine/Math.h"

namespace hex::engine {

// The reference canvas in canvas units: portrait, y up, origin at the lower-left corner.
inline constexpr Vector2 kCanvasSize{720, 1280};

} // namespace hex::engine
