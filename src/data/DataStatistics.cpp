#include "data/DataStatistics.h"

#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

namespace hex::data {

void DataStatistics::InitData() {
    std::optional<DataStatisticsSave> loaded;
    try {
        if (GameSaveData* store = GameSaveData::Instance()) {
            loaded = store->LoadOrThrow<DataStatisticsSave>(keyData);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InitData exception = ") + e.what());
    }
    if (loaded) {
        dataSave = *loaded;
        return;
    }
    dataSave = DataStatisticsSave{};
    Save();
}

void DataStatistics::Save() {
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(keyData, dataSave);
}

void DataStatistics::StartBattle(std::string_view) {
    ++dataSave.playtimes;
    Save();
}

void DataStatistics::WinBattle(std::string_view) {
    ++dataSave.wintimes;
    Save();
}

void DataStatistics::SetRated() {
    dataSave.isRated = true;
    Save();
}

} // namespace hex::data
