#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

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
        if (localTime)
            SetLocalTime(*localTime);
    }

    // Stops the engine's clock at a local time ("2024-05-17T10:00"), for this run and the
    // runs after a Restart.
    void SetLocalTime(const std::string& isoLocalTime) {
        auto instant = engine::Clock::ParseLocalIso(isoLocalTime);
        ASSERT_TRUE(instant) << isoLocalTime;
        localTime = isoLocalTime;
        GetEngine().GetClock().SetFixed(*instant);
    }

    engine::Engine& GetEngine() { return host->GetEngine(); }
    engine::Scene& GetScene() { return host->GetScene(); }
    engine::PrefStore& Prefs() { return host->GetEngine().GetPrefs(); }

    testing::TempFolder folder;
    std::unique_ptr<testing::TestHost> host;
    std::optional<std::string> localTime;
};

} // namespace hex::data
