#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/services/PrefStore.h"

#include <memory>

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::app {

// A line at the top of the screen that tells the player, once a run and for a few seconds,
// that progress is not being kept (a read-only, locked or unwritable save), and again when a
// write fails during play (with its reason). It goes as soon as the save can be written again.
class SaveNotice : public engine::Component {
public:
    static constexpr float kSeconds = 8;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SaveNotice>(*this);
    }

protected:
    void Update() override;
};

// Watches the save's mode (one compare a frame) and shows the notice when writes start being
// held in memory during play.
class SaveWatch : public engine::Component {
public:
    explicit SaveWatch(engine::PrefMode start) : seen(start) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SaveWatch>(*this);
    }

protected:
    void Update() override;

private:
    engine::PrefMode seen;
};

// Adds the notice to `canvas` when the save cannot be written and the run has not shown it,
// and the watch for later failures.
void AddSaveNotice(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::app
