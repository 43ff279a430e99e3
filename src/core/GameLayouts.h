#pragma once

namespace hex::engine {
class Engine;
class GameObject;
class Transform;
} // namespace hex::engine

namespace hex::core {

class UIGame;

// Gives a cell object its parts: the picture, the trigger circle and the two tweens of the
// win fall (a path and a spin, off until the fall starts).
void BuildBlockCell(engine::GameObject& cell);
// "Prefabs/UIBlock": one piece cell.
void RegisterUIBlockTemplate(engine::Engine& engine);
// "Prefabs/UIBlockContainer": an empty piece with its press box and background.
void RegisterUIBlockContainerTemplate(engine::Engine& engine);
// The game screen under the canvas, inactive until it is shown; registers the templates
// it uses.
UIGame& BuildUIGame(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::core
