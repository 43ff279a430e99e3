#include "data/GameSaveData.h"

#include "platform/engine/Log.h"

namespace hex::data {

namespace {
engine::PrefStore* givenStore = nullptr;
}

void GameSaveData::UseStore(engine::PrefStore* store) {
    givenStore = store;
}

engine::PrefStore& GameSaveData::Store() {
    if (givenStore)
        return *givenStore;
    // Without a store the game still runs; it only forgets everything at exit.
    static engine::PrefStore memory;
    static bool warned = false;
    if (!warned) {
        engine::Log::Error("GameSaveData: no preference store was given; saving in memory only");
        warned = true;
    }
    return memory;
}

std::string GameSaveData::GetData(std::string_view name) {
    return Store().Get(name).value_or("");
}

bool GameSaveData::Exist(std::string_view name) {
    return Store().Has(name);
}

void GameSaveData::LogUndecodable(std::string_view name, const char* message) {
    engine::Log::Error("GameSaveData: \"" + std::string(name) + "\" holds no readable record (" +
                       message + "); treated as missing");
}

} // namespace hex::data
