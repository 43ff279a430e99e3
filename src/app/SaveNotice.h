#pragma once

#include "platform/engine/scene/Component.h"

#include <memory>

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::app {

// A line at the top of the screen that tells the player, once a run and for a few seconds,
// that progress is not being kept (a read-only, locked or unwritable save). It goes as soon as
// a locked save can be written again.
class SaveNotice : public engine::Component {
public:
    static constexpr float kSeconds = 8;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SaveNotice>(*this);
    }

protected:
    void Update() override;

private:
    float shownFor = 0;
};

// Adds the notice to `canvas` when the save cannot be written and the run has not shown it.
void AddSaveNotice(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::app
