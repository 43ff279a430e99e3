#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>

namespace hex::data {

// A headless engine whose data folder is this test's own. `Restart` ends the run and starts
// another engine on the same folder, as the next start of the game would.
class DataTest : public ::testing::Test {
protected:
    DataTest() { Restart(); }

    void Restart() {
        host.reset();
        host = std::make_unique<testing::TestHost>(
            testing::TestHost::Options{.dataFolder = folder.Path()});
    }

    engine::Engine& GetEngine() { return host->GetEngine(); }
    engine::Scene& GetScene() { return host->GetScene(); }
    engine::PrefStore& Prefs() { return host->GetEngine().GetPrefs(); }

    testing::TempFolder folder;
    std::unique_ptr<testing::TestHost> host;
};

} // namespace hex::data
