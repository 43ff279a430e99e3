#pragma once

namespace hex::engine {
class Engine;
}
namespace hex::ui {
class UIControl;
}

namespace hex::app {

// The game's one scene: the canvas with every screen and pop-up, the music and sound
// sources, and the controller, which brings the game up on its home screen. With
// `listMenus` the modes are listed in rows instead of one per page.
ui::UIControl& BuildShellScene(engine::Engine& engine, bool listMenus = false);

} // namespace hex::app
