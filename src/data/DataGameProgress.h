#pragma once

#include "data/DataGameModeSave.h"
#include "data/GameModeTable.h"
#include "data/Record.h"
#include "data/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::data {

// The locks of the three mode families; only rotateLock is ever read or changed.
struct DataGameModeLockSave {
    bool normalLock = false;
    bool dailyLock = false;
    bool rotateLock = true;

    static constexpr std::tuple kMembers{Member("normalLock", &DataGameModeLockSave::normalLock),
                                         Member("dailyLock", &DataGameModeLockSave::dailyLock),
                                         Member("rotateLock", &DataGameModeLockSave::rotateLock)};
};

// Everything achieved in the two mode families: modes, levels, and per mode the number of
// finished levels (the progress list, whose sum is the family's star total). Mode and level
// ids are 1-based. Every change rewrites the whole family and its progress list in one write.
class DataGameProgress : public Singleton<DataGameProgress> {
public:
    static constexpr const char* kLockKey = "DataGameModeLockSave";
    static constexpr const char* kModeKey = "DataGameModeSave";
    static constexpr const char* kProgressKey = "DataGameModeProgressSave";
    static constexpr const char* kRotateModeKey = "RotateDataGameModeSaveName";
    static constexpr const char* kRotateProgressKey = "RotateDataGameModeProgressSave";

    DataGameModeLockSave dataGameModeLockSave;
    std::vector<DataGameModeSave> dataGameModeSave;
    // None until loaded or rebuilt (saved as null then).
    std::optional<std::vector<int>> dataGameModeProgressSave;
    std::vector<DataGameModeSave> rotateDataGameModeSave;
    std::optional<std::vector<int>> rotateDataGameModeProgressSave;

    void InitData();
    // Unlocks the first ten normal modes (those there are).
    void OpenTenMode();
    void Save();
    void SaveRotate();
    void SaveLock();

    std::vector<DataGameModeSave>& GetDataGameModeList() { return dataGameModeSave; }
    std::vector<DataGameModeSave>& GetRotateDataGameModeList() { return rotateDataGameModeSave; }
    // At least one entry per mode of the family.
    std::vector<int>& GetDataGameModeProgressList();
    std::vector<int>& GetRotateDataGameModeProgressList();
    DataGameModeLockSave& GetDataGameModeLock() { return dataGameModeLockSave; }

    void OpenGameMode(int modeid);
    void OpenRotateGameMode(int modeid);
    // Only "rotate" does anything.
    void UnlockGameMode(std::string_view name);
    void SetGameModeLevelFinish(int modeid, int levelid);
    void SetRotateGameModeLevelFinish(int modeid, int levelid);
    // Nothing happens and nothing is saved when the mode has no level `levelid` + 1.
    void OpenNextLevel(int modeid, int levelid);
    void OpenRotateNextLevel(int modeid, int levelid);

    // nullptr (or "") for a mode or level that is not there.
    DataGameModeSave* GetGameModeData(int modeid);
    DataGameModeSave* GetRotateGameModeData(int modeid);
    std::string GetGameModeName(int modeid);
    std::string GetRotateGameModeName(int modeid);
    DataGameLevelSave* GetGameLevelData(int modeid, int levelid);
    DataGameLevelSave* GetRotateGameLevelData(int modeid, int levelid);

protected:
    void Awake() override {
        InitData();
        OpenTenMode();
    }

private:
    // A family's lists as the store holds them.
    struct StoredFamily {
        std::vector<DataGameModeSave> modes;
        std::optional<std::vector<int>> progress;
    };
    // One family's lists and their keys.
    struct Family {
        ModeFamily kind;
        const char* modeKey;
        const char* progressKey;
        std::vector<DataGameModeSave>& modes;
        std::optional<std::vector<int>>& progress;
        // None while what the store holds is not known to match a list read or written.
        std::optional<StoredFamily>& stored;
    };
    Family Normal();
    Family Rotate();

    void LoadFamily(Family family);
    // A list the game cannot play on as it is, rebuilt from the mode table.
    static bool IsDamaged(const Family& family, const std::vector<DataGameModeSave>& modes);
    static std::vector<DataGameModeSave> Rebuilt(const Family& family,
                                                 const std::vector<DataGameModeSave>& modes);
    // Records that could not be read are read again before a change.
    void ReadAgain();
    bool initialised = false;
    void LoadProgress(Family family);
    static std::vector<int>& PaddedProgress(Family family);
    static DataGameModeSave* ModeAt(Family family, int modeid);
    static DataGameLevelSave* LevelAt(Family family, int modeid, int levelid);
    void OpenMode(Family family, int modeid);
    void SetLevelFinish(Family family, int modeid, int levelid);
    void OpenNext(Family family, int modeid, int levelid);
    // Writes nothing when the lists are what the store holds: encoding a whole family costs
    // far more than comparing it.
    void SaveFamily(Family family);
    std::optional<StoredFamily> storedNormal;
    std::optional<StoredFamily> storedRotate;
};

} // namespace hex::data
