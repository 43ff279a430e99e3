/*
 * Keeps one learned flag in memory and writes it to the save store when it first becomes true.
 */
#include "data/DataGuides.h"

#include "data/GameSaveData.h"

namespace hex::data {

void DataGuides::Load() {
    if (GameSaveData* store = GameSaveData::Instance())
        if (std::optional<DataGuideSave> loaded = store->Load<DataGuideSave>(SaveName))
            save = *loaded;
}

bool DataGuides::DragLearned() {
    if (GameSaveData* store = GameSaveData::Instance(); store && store->Unreadable(SaveName))
        Load();
    return save.dragLearned;
}

void DataGuides::SetDragLearned() {
    // Asking through DragLearned reads an unreadable record again first, so a flag already stored
    // is noticed.
    if (DragLearned())
        return;
    save.dragLearned = true;
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(SaveName, save);
}

} // namespace hex::data
