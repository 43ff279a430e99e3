#pragma once

#include "platform/engine/scene/Handle.h"

namespace hex::engine {

class GameObject;
class Scene;

// A canvas-sized root of its own over everything the game builds, for what the system shows
// rather than the game: made once into `kept`, kept when the scene is cleared, and raised
// above the other roots at each call.
GameObject& OverlayRoot(Scene& scene, Handle<GameObject>& kept, const char* name);

} // namespace hex::engine
