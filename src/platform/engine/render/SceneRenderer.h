#pragma once

namespace hex::engine {

class Renderer;
class Scene;

// Draws every active graphic of the scene in hierarchy order.
void DrawScene(const Scene& scene, Renderer& renderer);

} // namespace hex::engine
