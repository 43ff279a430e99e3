#pragma once

#include "data/Record.h"
#include "data/Singleton.h"

namespace hex::data {

// The sound and music settings record.
struct DataSettingSave {
    bool sound = true;
    bool music = true;
    static constexpr std::tuple kMembers{Member("sound", &DataSettingSave::sound),
                                         Member("music", &DataSettingSave::music)};
};

// The stored settings; read at start-up and by every screen that plays a sound.
class DataSetting : public Singleton<DataSetting> {
public:
    static constexpr const char* SaveName = "DataSettingSave";

    DataSettingSave save;

    void InitData();
    void Save();
    bool GetGameSound() const { return save.sound; }
    bool GetGameMusic() const { return save.music; }
    void SetGameSound(bool soun);
    void SetGameMusic(bool mus);

protected:
    // A record that could not be read is read again before it changes.
    void ReadAgain();

    void Awake() override { InitData(); }
};

} // namespace hex::data
