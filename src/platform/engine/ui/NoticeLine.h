#pragma once

#include "platform/engine/scene/Component.h"

#include <string>

namespace hex::engine {

class Engine;
class Transform;

// A short line for the player on a dark band across the canvas. It lets presses through and
// takes itself away after its time.
class NoticeLine : public Cloneable<NoticeLine> {
public:
    float seconds = 3;

    // Gone at once: inactive now, destroyed at the end of the frame.
    void Dismiss();

protected:
    void Update() override;

private:
    float shownFor = 0;
};

// Shows `text` on a band named `name` whose centre is `y` canvas units above the middle of
// `canvas`. A line of that name still up there gives way to the new one.
NoticeLine& ShowNoticeLine(Engine& engine, Transform& canvas, const std::string& name,
                           const std::string& text, float y, float seconds);

} // namespace hex::engine
