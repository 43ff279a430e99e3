#include "app/QuitPath.h"

#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"

#include <vector>

namespace hex::app {

namespace {

// Only stores that exist: asking for one now would make and load it just to write it back.
template <class Store, class Save> void SaveIfOpen(engine::Engine& engine, Save save) {
    std::vector<Store*> stores;
    engine.GetScene().FindObjectsOfType(stores, true);
    for (Store* store : stores)
        save(*store);
}

} // namespace

void SaveEveryStore(engine::Engine& engine) {
    SaveIfOpen<data::DataSetting>(engine, [](data::DataSetting& store) { store.Save(); });
    SaveIfOpen<data::DataStatistics>(engine, [](data::DataStatistics& store) { store.Save(); });
    SaveIfOpen<data::DataGameUser>(engine, [](data::DataGameUser& store) { store.Save(); });
    SaveIfOpen<data::DataGameProgress>(engine, [](data::DataGameProgress& store) {
        store.Save();
        store.SaveRotate();
    });
    // A run that never opened the save (the level editor) leaves none behind.
    if (engine.PrefsOpen())
        engine.GetPrefs().Flush();
    engine::Log::Info("everything saved; goodbye");
}

} // namespace hex::app
