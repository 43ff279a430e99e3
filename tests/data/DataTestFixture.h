#pragma once

#include "data/GameSaveData.h"
#include "platform/engine/PrefStore.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>

namespace hex::data {

// A headless engine whose save store is an in-memory preference store, started as a fresh
// run of the services. `Restart` ends the run and starts another on the same store.
class DataTest : public ::testing::Test {
protected:
    DataTest() { Restart(); }
    ~DataTest() override {
        host.reset();
        GameSaveData::UseStore(nullptr);
    }

    void Restart() {
        host.reset();
        StartNewSingletonRun();
        GameSaveData::UseStore(&prefs);
        host = std::make_unique<testing::TestHost>();
    }

    engine::Scene& GetScene() { return host->GetScene(); }

    engine::PrefStore prefs;
    std::unique_ptr<testing::TestHost> host;
};

} // namespace hex::data
