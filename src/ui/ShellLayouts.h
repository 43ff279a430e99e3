#pragma once

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::ui {

class UIHome;
class UILevel;
class UILogin;
class UIMenu;
class UIOption;
class UIQuitWindow;

// The shell's screens under the canvas, each asleep until shown. The menus and level
// selections register the templates of their items.
UIHome& BuildUIHome(engine::Engine& engine, engine::Transform& canvas);
UILogin& BuildUILogin(engine::Engine& engine, engine::Transform& canvas);
UIQuitWindow& BuildUIQuitWindow(engine::Engine& engine, engine::Transform& canvas);
// The paged menus (UINormalMenu, UIBrainMenu) or the list menus (UIMenu, UIRotateMenu).
UIMenu& BuildPagedMenu(engine::Engine& engine, engine::Transform& canvas, bool rotate);
UIMenu& BuildListMenu(engine::Engine& engine, engine::Transform& canvas, bool rotate);
// UILevel or UIRotateLevel.
UILevel& BuildUILevel(engine::Engine& engine, engine::Transform& canvas, bool rotate);
UIOption& BuildUIOption(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::ui
