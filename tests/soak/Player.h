#pragma once

#include "platform/engine/Math.h"
#include "soak/Journal.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace hex::testing {
class TestHost;
}
namespace hex::ui {
class UIControl;
}

namespace hex::soak {

struct PlayerOptions {
    std::filesystem::path dataFolder;
    std::string journalPath;
    // The first day of play, local time; each later day is one day on.
    std::string startDate = "2027-01-01";
    std::uint64_t seed = 1;
    // Stops (done) once this many wins are acknowledged in all.
    int levelGoal = 4470;
    // Days over which the normal and rotate levels are spread, one daily level id a day.
    int dailyDays = 210;
    // The parent's kill: the player stops itself (SIGSTOP, for the parent's SIGKILL) at this
    // frame of its run, or this many frames after its n-th win seen on the board.
    long stopFrame = -1;
    int stopAfterWon = -1;
    int stopWonFrames = 0;
    // One level in this many starts with a hint, while there are hints.
    int hintEvery = 12;
};

// Plays the game as a person would, through the real scene and real input, from whatever
// the data folder holds: checks the save against what it said before, then plays on.
// Tells the parent what it does through standard output, one Journal line at a time.
class Player {
public:
    explicit Player(PlayerOptions options);
    ~Player();
    // 0 done, 3 stuck, 4 the save broke a promise (a lost win).
    int Run();

private:
    using Vector2 = engine::Vector2;

    void Say(const std::string& line);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    bool WaitFor(const std::function<bool()>& ready, float seconds);
    void TapAt(Vector2 at);
    // Taps what "DIALOG/FIELD[/INDEX]" names, swiping it into view first; false when it is
    // not there.
    bool Tap(const std::string& path);
    bool Visible(const std::string& path, std::optional<Vector2>& at);
    // Swipes what the path names into view; where it is then, or none.
    std::optional<Vector2> ScrollIntoView(const std::string& path);
    std::vector<std::string> Dialogs() const;
    std::string Top() const;
    // Answers the pop-up on top; false when the top is a screen.
    bool AnswerPopup();
    void GoHome();
    void SetDay(int day);
    // Remembers the first reason the player cannot go on, with a picture; false.
    bool Stuck(const std::string& why);

    void CheckSave();
    void SayWallet();
    void SayStat(const LevelKey& key);
    // The next normal or rotate level to play; none when nothing is open.
    std::optional<LevelKey> NextLevel() const;
    bool UnlockRotateIfDue();
    bool OpenLevel(const LevelKey& key);
    // Wins the level on the board and goes through its end; false when stuck.
    bool WinLevel(const LevelKey& key);
    bool PlayDailies();
    bool AllDone() const;
    void SolveBoard();
    std::optional<LevelKey> InPlay() const;
    int Stars() const;

    PlayerOptions options;
    Journal journal;
    std::unique_ptr<testing::TestHost> host;
    ui::UIControl* control = nullptr;
    std::mt19937_64 random;
    int day = 1;
    long frames = 0;
    int wonSeen = 0;
    long framesSinceWon = -1;
    FrameHistogram levelFrames;
    std::uint64_t commitsAtLastStat = 0;
    bool firstStat = true;
    // Where the player waits for diamonds: the level count and day when it began.
    std::optional<std::pair<int, int>> waitingSince;
    std::string stuckReason;
};

} // namespace hex::soak
