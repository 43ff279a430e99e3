/*
 * Counts battles started and won and remembers whether the game was rated. InitData loads the
 * record or stores a fresh one; each later change first retries a failed load, then alters one
 * field and saves the whole record.
 */
#include "data/DataStatistics.h"

#include "data/Counter.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

namespace hex::data {

void DataStatistics::InitData() {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<DataStatisticsSave> loaded;
    // Text that is not a record makes LoadOrThrow throw after it has tried to copy that text
    // aside; the error is logged here and the code goes on to the fresh record below.
    try {
        if (store)
            loaded = store->LoadOrThrow<DataStatisticsSave>(keyData);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InitData exception = ") + e.what());
    }
    if (loaded) {
        dataSave = *loaded;
        return;
    }
    // A failed read keeps what is held (fresh statistics at first) and writes nothing.
    if (store && store->Unreadable(keyData))
        return;
    dataSave = DataStatisticsSave{};
    Save();
}

void DataStatistics::ReadAgain() {
    GameSaveData* store = GameSaveData::Instance();
    if (store && store->Unreadable(keyData))
        InitData();
}

void DataStatistics::Save() {
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(keyData, dataSave);
}

void DataStatistics::StartBattle(std::string_view) {
    ReadAgain();
    dataSave.playtimes = AddSaturated(dataSave.playtimes, 1);
    Save();
}

void DataStatistics::WinBattle(std::string_view) {
    ReadAgain();
    dataSave.wintimes = AddSaturated(dataSave.wintimes, 1);
    Save();
}

void DataStatistics::SetRated() {
    ReadAgain();
    dataSave.isRated = true;
    Save();
}

} // namespace hex::data
