/*
 * Keeps the sound and music switches in one record: InitData loads it or stores the defaults, and
 * each setter retries a failed load, changes its field and saves the whole record.
 */
#include "data/DataSetting.h"

#include "data/GameSaveData.h"

namespace hex::data {

void DataSetting::InitData() {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<DataSettingSave> loaded;
    if (store)
        loaded = store->Load<DataSettingSave>(SaveName);
    if (loaded) {
        save = *loaded;
        return;
    }
    // A failed read keeps what is held (the defaults at first) and writes nothing.
    if (store && store->Unreadable(SaveName))
        return;
    save = DataSettingSave{};
    Save();
}

void DataSetting::ReadAgain() {
    GameSaveData* store = GameSaveData::Instance();
    if (store && store->Unreadable(SaveName))
        InitData();
}

void DataSetting::Save() {
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(SaveName, save);
}

void DataSetting::SetGameSound(bool soun) {
    // The retry comes before the change because a successful reload replaces the whole record and
    // would undo it.
    ReadAgain();
    save.sound = soun;
    Save();
}

void DataSetting::SetGameMusic(bool mus) {
    ReadAgain();
    save.music = mus;
    Save();
}

} // namespace hex::data
