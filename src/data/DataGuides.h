#pragma once

#include "data/Record.h"
#include "data/Singleton.h"

namespace hex::data {

// What the player has already learned, so that a guide is not shown again.
struct DataGuideSave {
    bool dragLearned = false; // a piece has been placed on a board
    static constexpr std::tuple kMembers{Member("dragLearned", &DataGuideSave::dragLearned)};
};

// The stored guide record. Written only once something has been learned, so a save that
// never met a guide holds no such key.
class DataGuides : public Singleton<DataGuides> {
public:
    static constexpr const char* SaveName = "DataGuideSave";

    bool DragLearned();
    void SetDragLearned();

protected:
    void Awake() override { Load(); }

private:
    void Load();

    DataGuideSave save;
};

} // namespace hex::data
