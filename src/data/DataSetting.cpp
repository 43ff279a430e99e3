#include "data/DataSetting.h"

#include "data/GameSaveData.h"

namespace hex::data {

void DataSetting::InitData() {
    std::optional<DataSettingSave> loaded;
    if (GameSaveData* store = GameSaveData::Instance())
        loaded = store->Load<DataSettingSave>(SaveName);
    if (loaded) {
        save = *loaded;
        return;
    }
    save = DataSettingSave{};
    Save();
}

void DataSetting::Save() {
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(SaveName, save);
}

void DataSetting::SetGameSound(bool soun) {
    save.sound = soun;
    Save();
}

void DataSetting::SetGameMusic(bool mus) {
    save.music = mus;
    Save();
}

} // namespace hex::data
