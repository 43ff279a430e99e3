#pragma once

#include "data/Record.h"
#include "data/Singleton.h"

#include <string_view>

namespace hex::data {

// The play statistics record.
struct DataStatisticsSave {
    bool isRated = false;
    int playtimes = 0;
    int wintimes = 0;
    static constexpr std::tuple kMembers{Member("isRated", &DataStatisticsSave::isRated),
                                         Member("playtimes", &DataStatisticsSave::playtimes),
                                         Member("wintimes", &DataStatisticsSave::wintimes)};
};

// Levels started and won, and whether the player has rated the game.
class DataStatistics : public Singleton<DataStatistics> {
public:
    static constexpr const char* keyData = "DataStatistics";

    DataStatisticsSave dataSave;

    void InitData();
    void Save();
    int playTimes() const { return dataSave.playtimes; }
    int winTimes() const { return dataSave.wintimes; }
    bool isRated() const { return dataSave.isRated; }
    // The mode names are not used.
    void StartBattle(std::string_view modename);
    void WinBattle(std::string_view modename);
    void SetRated();
    bool IsFirstPlay() const { return dataSave.playtimes == 0; }
    // Asked after the win has been counted.
    bool IsFirstWin() const { return dataSave.wintimes == 1; }

protected:
    void Awake() override { InitData(); }
    // A record that could not be read is read again before it changes.
    void ReadAgain();
};

} // namespace hex::data
