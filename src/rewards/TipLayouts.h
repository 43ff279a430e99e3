/*
 * Declares one builder for each small pop-up, so that screen code can create the tips without
 * including their classes. A builder takes the engine and the canvas transform to build under, and
 * returns a reference to the finished tip component. The classes are only forward declared here,
 * so code that calls a method on a returned tip must include that tip's own header.
 */
#pragma once

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::rewards {

class UITipDragGuide;
class UITipGetBrainMode;
class UITipLock;
class UITipQuit;
class UITipRotateGuide;
class UITipVideoAddHints;
class UITipVideoOpen;
class UITipVideoUnavailable;

// The small pop-ups under the canvas, each asleep until shown.
UITipLock& BuildUITipLock(engine::Engine& engine, engine::Transform& canvas);
UITipGetBrainMode& BuildUITipGetBrainMode(engine::Engine& engine, engine::Transform& canvas);
UITipVideoAddHints& BuildUITipVideoAddHints(engine::Engine& engine, engine::Transform& canvas);
UITipVideoOpen& BuildUITipVideoOpen(engine::Engine& engine, engine::Transform& canvas);
UITipVideoUnavailable& BuildUITipVideoUnavailable(engine::Engine& engine,
                                                  engine::Transform& canvas);
UITipRotateGuide& BuildUITipRotateGuide(engine::Engine& engine, engine::Transform& canvas);
UITipDragGuide& BuildUITipDragGuide(engine::Engine& engine, engine::Transform& canvas);
UITipQuit& BuildUITipQuit(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::rewards
