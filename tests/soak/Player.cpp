/*
 * Plays the game through its screens by itself: it finds buttons by path, taps and drags on a host
 * stepped frame by frame, and reads the game's data to choose levels and check their records. Each
 * event goes out as a line and into the player's own journal, which at the next start is what the
 * save is compared with. Run sets the clock, checks the save, builds the scene, then plays each
 * day's share of levels, its daily tasks, and moves to the next day. Game time passes only through
 * Step, which also holds the planned stops.
 */
#include "soak/Player.h"

#include "app/Script.h"
#include "app/ShellScene.h"
#include "core/PieceDrop.h"
#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/PrefFile.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/services/Random.h"
#include "rewards/UITipUnlock.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuItem.h"
#include "ui/dialog/UIDialog.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <unistd.h>

namespace hex::soak {

namespace {

// The three daily arrays share one index, the kind: 0 easy, 1 normal, 2 hard. DailyTask takes the
// same index.
constexpr int kDailyModes[] = {26, 27, 28};
constexpr int kDailyStars[] = {0, 60, 120};
constexpr const char* kDailyNames[] = {"DailyEasy", "DailyNormal", "DailyHard"};
constexpr int kUnlockCost = 60;

// The kernel counts in pages; with 4096-byte pages each resident one adds 4.
std::int64_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A file that is not there counts as 0, as the store's log may be when nothing waits in it.
std::int64_t FileBytes(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// Gives the game's own list, not a copy; a family other than 'r' gets the normal one.
std::vector<data::DataGameModeSave>& Family(char family) {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    return family == 'r' ? progress.GetRotateDataGameModeList() : progress.GetDataGameModeList();
}

const data::DataGameLevelSave* LevelOf(const LevelKey& key) {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    return key.family == 'r' ? progress.GetRotateGameLevelData(key.mode, key.level)
                             : progress.GetGameLevelData(key.mode, key.level);
}

// A level the progress data does not know counts as not finished.
bool Finished(const LevelKey& key) {
    const data::DataGameLevelSave* level = LevelOf(key);
    return level && level->levelState == data::LevelState::isFinish;
}

// The task is empty when the save holds none for that kind, so callers test it before use.
std::optional<data::DataGameLevelSave>& DailyTask(int kind) {
    data::DataGameUserSave& user = data::DataGameUser::Instance()->GetDataGameUser();
    return kind == 0 ? user.dailyEasyTask : kind == 1 ? user.dailyNormalTask : user.dailyHardTask;
}

int DailyLevels() {
    return 210;
}

} // namespace

Player::Player(PlayerOptions playerOptions)
    : options(std::move(playerOptions)), random(options.seed) {}

Player::~Player() = default;

// The line also goes through the player's own journal, which therefore changes with each call:
// code that loops over one of its sets while speaking must loop over a copy.
void Player::Say(const std::string& line) {
    // One write a line: the parent reads whole lines even when a kill follows.
    const std::string text = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
    // The numbers are the parent's to keep; the player needs the rest.
    if (line.rfind("stat ", 0) != 0)
        journal.Apply(line);
}

// Every frame passes through here, so the frame count, the histogram and the planned stop miss
// none. Only host->Step is timed.
void Player::Step(int count) {
    for (int i = 0; i < count; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        host->Step();
        levelFrames.Add(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count());
        ++frames;
        // Negative until the first win of this start, which keeps the count off until then.
        if (framesSinceWon >= 0)
            ++framesSinceWon;
        const bool stopHere =
            frames == options.stopFrame ||
            (wonSeen == options.stopAfterWon && framesSinceWon == options.stopWonFrames);
        // The line tells the parent to wait for the stop and then kill. The exit is reached only
        // if the process is continued instead.
        if (stopHere) {
            Say("stopped");
            std::raise(SIGSTOP);
            _exit(9);
        }
    }
}

// Sixty frames make a second, rounded to the nearest and at least one: 0.8 s is 48 frames.
void Player::StepSeconds(float seconds) {
    Step(std::max(1, static_cast<int>(seconds * 60 + 0.5f)));
}

// Asks before each frame and once more after the last, so a condition met by the final step still
// counts.
bool Player::WaitFor(const std::function<bool()>& ready, float seconds) {
    for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
        if (ready())
            return true;
        Step();
    }
    return ready();
}

// Press and release fall in separate frames, so the game sees the finger down for one.
void Player::TapAt(Vector2 at) {
    host->Press(at);
    Step();
    host->Release();
    Step();
}

// Leaves the position in `at` even when it answers false: outside the margins it tells
// ScrollIntoView which way to swipe, and empty means there is no such target.
bool Player::Visible(const std::string& path, std::optional<Vector2>& at) {
    std::string why;
    at = app::Script::FindTarget(host->GetEngine(), path, why);
    return at && at->x > 20 && at->x < 700 && at->y > 20 && at->y < 1260;
}

bool Player::Tap(const std::string& path) {
    const auto at = ScrollIntoView(path);
    if (at)
        TapAt(*at);
    return at.has_value();
}

// Ends when the target is visible, when it does not exist, or after 30 swipes; the last two give
// nullopt.
std::optional<engine::Vector2> Player::ScrollIntoView(const std::string& path) {
    std::optional<Vector2> at;
    // Pages and rows: swipe towards it, a page at a time, as a thumb would (the mode menus
    // open on their first page: the last mode is 24 swipes away).
    for (int swipes = 0; !Visible(path, at) && at && swipes < 30; ++swipes) {
        const Vector2 centre{360, 640};
        // Half of the swipe, from centre + half to centre - half. A target at x 900 gives 150, so
        // the finger goes from 510 to 210 and the page moves left. Sideways comes before up and
        // down.
        Vector2 half{0, 0};
        if (at->x >= 700)
            half = {150, 0};
        else if (at->x <= 20)
            half = {-150, 0};
        else
            half = {0, at->y <= 20 ? 150.0f : -150.0f};
        host->Press(centre + half);
        Step();
        // Spread over 18 frames so that the game sees a drag and not a jump.
        for (int i = 1; i <= 18; ++i) {
            host->MoveTo(centre + half - half * 2 * (static_cast<float>(i) / 18));
            Step();
        }
        host->Release();
        // The page must come to rest before its position is read again.
        StepSeconds(0.8f);
    }
    if (!Visible(path, at))
        return std::nullopt;
    return at;
}

std::vector<std::string> Player::Dialogs() const {
    std::vector<std::string> names;
    std::vector<ui::UIDialog*> dialogs;
    if (engine::GameObject* canvas = host->Find("Canvas"))
        canvas->GetComponentsInChildren(dialogs);
    for (const ui::UIDialog* dialog : dialogs)
        names.push_back(dialog->ClassName());
    return names;
}

// The last dialog in child order is taken as the one on top; an empty name means there is none.
std::string Player::Top() const {
    const auto names = Dialogs();
    return names.empty() ? std::string() : names.back();
}

// Deals with one popup and answers true, so callers repeat it until it answers false, which means
// a plain screen or nothing is on top. A tap that found no button still counts as true, and the
// next round looks again.
bool Player::AnswerPopup() {
    const std::string top = Top();
    if (top == "UITipGetGift")
        return Tap("UITipGetGift/mBtnOK"), StepSeconds(0.8f), true;
    if (top == "UITipRate")
        return Tap("UITipRate/mBtnClose"), StepSeconds(0.8f), true;
    if (top == "UIQuitWindow")
        return Tap("UIQuitWindow/Stay"), StepSeconds(0.8f), true;
    if (top == "UITipRotateGuide" || top == "UITipDragGuide")
        return Tap(top + "/Next"), StepSeconds(0.8f), true;
    if (top == "UITipUnlock") {
        // The same dialog offers the unlock and reports its success. The OK button is tapped only
        // when it is showing; otherwise the offer is declined with the back key.
        auto* offer = host->GetScene().FindObjectOfType<rewards::UITipUnlock>();
        engine::Button* ok = offer ? offer->mBtnSuccessOK.Get() : nullptr;
        if (ok && ok->GetGameObject().ActiveInHierarchy())
            TapAt(core::piece_drop::CanvasOf(ok->GetTransform()));
        else
            host->PressBack();
        StepSeconds(1.5f);
        return true;
    }
    // The top tip goes by itself; what else sits on top closes with the back key.
    if (top == "UITipTop")
        return StepSeconds(0.5f), true;
    // Screens that are not popups. A name missing here would be closed with the back key by the
    // callers' loops, even if it were the screen they had just opened.
    static const std::vector<std::string> screens{"UIHome",  "UINormalMenu",  "UIBrainMenu",
                                                  "UILevel", "UIRotateLevel", "UIGame",
                                                  "UIDaily", "UITipScore",    "UITipScore_Brain"};
    if (top.empty() || std::find(screens.begin(), screens.end(), top) != screens.end())
        return false;
    host->PressBack();
    StepSeconds(1.2f);
    return true;
}

// Does one thing each round and then looks again, since what lies under a closed dialog is not
// known beforehand. Home counts as reached only when it is the sole dialog, twice, a second apart.
void Player::GoHome() {
    for (int tries = 0; tries < 20; ++tries) {
        if (Dialogs() == std::vector<std::string>{"UIHome"}) {
            // Home may still have a tip to show once its lock animation has run.
            StepSeconds(1);
            if (Dialogs() == std::vector<std::string>{"UIHome"})
                return;
            continue;
        }
        if (AnswerPopup())
            continue;
        const std::string top = Top();
        if (top == "UITipScore" || top == "UITipScore_Brain") {
            // The result stays until one of its buttons: Next, then leave the level.
            if (!Tap(top + "/mBtnNext"))
                Step(30);
            StepSeconds(2);
            continue;
        }
        // Home is on top but another dialog is still in the scene, so give that one time to go.
        if (top == "UIHome") {
            StepSeconds(0.5f);
            continue;
        }
        host->PressBack();
        StepSeconds(1.6f);
    }
    Stuck("cannot get back to the home screen from " + Top());
}

// Keeps the first reason only, as later failures tend to follow from it. Always false, so a caller
// can return it directly.
bool Player::Stuck(const std::string& why) {
    if (stuckReason.empty()) {
        stuckReason = why;
        // What the screen showed, for whoever looks into it.
        host->SaveScreenshot((options.dataFolder.parent_path() / "stuck.png").string());
    }
    return false;
}

// Day 1 is the start date itself, day 3 is 48 hours later. Ten in the morning is far enough from
// midnight that a change to or from summer time does not shift the date.
void Player::SetDay(int newDay) {
    day = newDay;
    auto start = engine::Clock::ParseLocalIso(options.startDate + "T10:00:00");
    host->GetEngine().GetClock().SetFixed(*start + std::chrono::hours(24 * (day - 1)));
}

int Player::Stars() const {
    return control->GetPresentStar();
}

// Speaks only on a change; the line then updates the journal's wallet through Say, so a second
// call stays silent.
void Player::SayWallet() {
    data::DataGameUser& user = *data::DataGameUser::Instance();
    const std::pair<int, int> now{user.GetDataCoin().kindOne, user.GetDataGameUser().tipGifts};
    if (journal.wallet != now)
        Say("wallet " + std::to_string(now.first) + " " + std::to_string(now.second));
}

// Covers everything since the previous stat, the way through the menus included, and then starts
// the histogram and the write count again.
void Player::SayStat(const LevelKey& key) {
    const std::uint64_t commits = host->GetEngine().GetPrefs().CommitCount();
    const auto& file = host->GetEngine().GetPrefs().FilePath();
    // The newest writes may still be in the log beside the store, so both files count.
    const std::int64_t saveBytes = FileBytes(file) + FileBytes(engine::WithSuffix(file, "-wal"));
    Say("stat " + ToText(key) + " " + levelFrames.Encode() + " " + std::to_string(ResidentKb()) +
        " " + std::to_string(saveBytes) + " " +
        std::to_string(firstStat ? -1 : static_cast<long>(commits - commitsAtLastStat)) + " " +
        std::to_string(host->GetScene().ObjectCount()) + " " +
        std::to_string(host->GetEngine().GetTweens().Count()) + " " +
        std::to_string(host->GetEngine().GetRoutines().RunningCount()));
    levelFrames = FrameHistogram();
    commitsAtLastStat = commits;
    firstStat = false;
}

// What the save holds now against what the player saw it hold: every acknowledged win is
// there, and a win killed before its record is counted on its own.
void Player::CheckSave() {
    // A copy, because ack and lostwin lines take the key out of the pending set while the loop
    // runs.
    for (const LevelKey& key : std::set<LevelKey>(journal.pending)) {
        if (key.family == 'd')
            continue; // checked below, while it is still the day's task
        // Recorded but not acknowledged: the kill fell between the game's write and the player's
        // line, so the win is made good here.
        if (Finished(key))
            Say("ack " + ToText(key));
        else
            Say("lostwin " + ToText(key));
    }
    for (const LevelKey& key : std::set<LevelKey>(journal.acked))
        if (key.family != 'd' && !Finished(key))
            Say("lost " + ToText(key));
    data::DataGameUserSave& user = data::DataGameUser::Instance()->GetDataGameUser();
    for (int kind = 0; kind < 3; ++kind) {
        const auto& task = DailyTask(kind);
        // When the clock has moved past the last login seen, the tasks in the save cannot be
        // matched to the wins of that day.
        if (journal.day != day || !task)
            continue;
        const LevelKey key{'d', kDailyModes[kind], task->id};
        const bool finished = task->levelState == data::LevelState::isFinish;
        if (journal.dailyToday.contains(key) && !finished)
            Say("lost " + ToText(key));
        if (journal.pending.contains(key))
            Say((finished ? "ack " : "lostwin ") + ToText(key));
    }
    for (int mode : journal.unlockedRotate)
        if (const auto* data = data::DataGameProgress::Instance()->GetRotateGameModeData(mode);
            !data || data->isLock)
            Say("note rotate mode " + std::to_string(mode) + " locked again after a start");
    data::DataGameUser& wallet = *data::DataGameUser::Instance();
    // Must come before SayWallet, which replaces the remembered wallet with the present one. A
    // first start has nothing to compare.
    if (journal.wallet) {
        const int dd = wallet.GetDataCoin().kindOne - journal.wallet->first;
        const int dh = user.tipGifts - journal.wallet->second;
        if (dd != 0 || dh != 0)
            Say("walletdiff " + std::to_string(dd) + " " + std::to_string(dh));
    }
    SayWallet();
}

// Takes the first open, unfinished level of each family and then the family with fewer finished
// levels. With 30 normal and 29 rotate finished it is rotate's turn, at 30 each the normal one's.
// If only one family has something open, that one is played.
std::optional<LevelKey> Player::NextLevel() const {
    std::optional<LevelKey> best[2];
    int stars[2] = {0, 0};
    const char families[] = {'n', 'r'};
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    for (int f = 0; f < 2; ++f) {
        if (families[f] == 'r' && progress.GetDataGameModeLock().rotateLock)
            continue;
        for (const data::DataGameModeSave& mode : Family(families[f])) {
            for (const data::DataGameLevelSave& level : mode.levels) {
                if (level.levelState == data::LevelState::isFinish)
                    ++stars[f];
                else if (!best[f] && !mode.isLock && level.levelState == data::LevelState::unLock)
                    best[f] = LevelKey{families[f], mode.id, level.id};
            }
        }
    }
    if (best[0] && best[1])
        return stars[1] < stars[0] ? best[1] : best[0];
    return best[0] ? best[0] : best[1];
}

// Buys the next rotate mode once all open ones are finished and the diamonds suffice. True only
// after a purchase; false means not due, not affordable, or stuck.
bool Player::UnlockRotateIfDue() {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    if (progress.GetDataGameModeLock().rotateLock)
        return false;
    auto& modes = progress.GetRotateDataGameModeList();
    const data::DataGameModeSave* next = nullptr;
    for (const auto& mode : modes) {
        bool open = !mode.isLock;
        bool complete = true;
        for (const auto& level : mode.levels)
            complete = complete && level.levelState == data::LevelState::isFinish;
        if (open && !complete)
            return false; // still something to play in the family
        if (!open && !next)
            next = &mode;
    }
    if (!next)
        return false;
    const int levelsWon = static_cast<int>(journal.acked.size());
    // Set at the first call that finds a mode due and kept over later calls, so the unlock line
    // can tell how long the diamonds took.
    if (!waitingSince)
        waitingSince = std::pair{levelsWon, day};
    const int diamonds = data::DataGameUser::Instance()->GetDataCoin().kindOne;
    if (diamonds < kUnlockCost)
        return false;
    // Copied because `next` points into the game's own list and the game runs on below.
    const int modeId = next->id;
    GoHome();
    if (!Tap("UIHome/mRotate"))
        return false;
    StepSeconds(1.6f);
    while (AnswerPopup()) {
    }
    // A locked row offers its lock button.
    if (!ScrollIntoView("UIBrainMenu/uiMenuItemList/" + std::to_string(modeId - 1)))
        return Stuck("rotate mode " + std::to_string(modeId) + " not on the rotate menu");
    // Mode ids start at 1 and the menu's rows at 0, so mode 3 is row 2.
    ui::UIMenu* menu = control->uirotatemenu.Get();
    auto* item = menu ? dynamic_cast<ui::UIBrainMenuItem*>(
                            menu->uiMenuItemList[static_cast<std::size_t>(modeId - 1)].Get())
                      : nullptr;
    engine::GameObject* lock = item ? item->mBtnLock.Get() : nullptr;
    if (!lock || !lock->ActiveInHierarchy())
        return Stuck("rotate mode " + std::to_string(modeId) + " shows no lock button");
    TapAt(core::piece_drop::CanvasOf(lock->GetTransform()));
    StepSeconds(1.2f);
    auto* offer = host->GetScene().FindObjectOfType<rewards::UITipUnlock>();
    engine::Button* unlock = offer ? offer->mBtnUnlock.Get() : nullptr;
    if (!unlock || !unlock->GetGameObject().ActiveInHierarchy())
        return Stuck("the lock of rotate mode " + std::to_string(modeId) + " offered no unlock");
    TapAt(core::piece_drop::CanvasOf(unlock->GetTransform()));
    // The purchase is judged by the progress data, not by what the screen shows.
    WaitFor([&] { return !progress.GetRotateGameModeData(modeId)->isLock; }, 1);
    if (progress.GetRotateGameModeData(modeId)->isLock)
        return Stuck("rotate mode " + std::to_string(modeId) + " stayed locked after paying");
    // Waiting since 120 wins on day 3 and buying at 150 on day 5 gives 30 levels and 2 days. The
    // diamonds are those from before the payment.
    Say("unlock " + std::to_string(modeId) + " " + std::to_string(levelsWon - waitingSince->first) +
        " " + std::to_string(day - waitingSince->second) + " " + std::to_string(diamonds) + " " +
        std::to_string(levelsWon) + " " + std::to_string(day));
    waitingSince.reset();
    SayWallet();
    StepSeconds(2.5f);
    AnswerPopup();
    GoHome();
    return true;
}

// Reads from the game which level is really running; nullopt when the game screen is not shown.
std::optional<LevelKey> Player::InPlay() const {
    if (!control->uigame || !control->uigame->IsShow())
        return std::nullopt;
    using Mode = core::Define::GameMode;
    const char family = control->gameMode == Mode::rotate  ? 'r'
                        : control->gameMode == Mode::daily ? 'd'
                                                           : 'n';
    return LevelKey{family, control->mPresentMode.id, control->mPresentLevelId};
}

// Goes home first so the path through the menus has a known beginning. It may answer false without
// a stuck reason, which Run then fills in.
bool Player::OpenLevel(const LevelKey& key) {
    GoHome();
    const bool rotate = key.family == 'r';
    if (!Tap(rotate ? "UIHome/mRotate" : "UIHome/mPlay"))
        return false;
    StepSeconds(1.2f);
    while (AnswerPopup()) {
    }
    const std::string menu = rotate ? "UIBrainMenu" : "UINormalMenu";
    if (!Tap(menu + "/uiMenuItemList/" + std::to_string(key.mode - 1)))
        return Stuck("mode " + std::to_string(key.mode) + " not on " + Top());
    StepSeconds(1.2f);
    const std::string levels = rotate ? "UIRotateLevel" : "UILevel";
    if (!Tap(levels + "/uiLevelItemList/" + std::to_string(key.level - 1)))
        return Stuck("level " + ToText(key) + " not on " + Top());
    StepSeconds(1.6f);
    while (AnswerPopup()) {
    }
    // A tap that opened a neighbouring level would show here.
    return InPlay() == key;
}

// One pass over the pieces: turn each upright, then drag it over the cells meant for it. WinLevel
// repeats the pass for what did not land.
void Player::SolveBoard() {
    namespace drop = core::piece_drop;
    core::UIGame& game = *control->uigame;
    // A copy, so the loop does not depend on the game leaving its list alone while frames run.
    const auto pieces = game.blockContainerList;
    for (const auto& handle : pieces) {
        core::UIBlockContainer* piece = handle.Get();
        // Piece ids start at 1 and index the board's combinations from 0; an id outside that range
        // has no place to go.
        if (!piece || piece->isMatch || piece->id < 1 ||
            static_cast<std::size_t>(piece->id) > game.blockCombinationInBoardList.size())
            continue;
        // Taps until the turn is within half a degree of upright; six tries keep a piece that does
        // not turn from holding the loop.
        for (int taps = 0; taps < 6; ++taps) {
            const float turn = drop::Turn(*piece);
            if (turn < 0.5f || turn > 359.5f)
                break;
            const auto at = drop::PressPoint(host->GetEngine(), *piece);
            if (!at)
                break;
            TapAt(*at);
            Step();
        }
        std::vector<Vector2> cells;
        for (const auto& cell :
             game.blockCombinationInBoardList[static_cast<std::size_t>(piece->id - 1)])
            if (cell)
                cells.push_back(drop::CanvasOf(cell->GetTransform()));
        // Asked for again, since the taps above may have turned the piece.
        const auto from = drop::PressPoint(host->GetEngine(), *piece);
        if (!from)
            continue;
        const Vector2 to = drop::DropPointOver(*piece, cells, *from);
        host->Press(*from);
        Step();
        for (int i = 1; i <= 8; ++i) {
            host->MoveTo(*from + (to - *from) * (static_cast<float>(i) / 8));
            Step();
        }
        // Held still over the place for three frames before letting go, and given three more to
        // settle.
        Step(3);
        host->Release();
        Step(3);
    }
}

// Plays the level on screen to its record and says won, stat and ack in that order. It expects the
// game screen to be up, and leaves the result dialog, or the daily screen, on top.
bool Player::WinLevel(const LevelKey& key) {
    core::UIGame& game = *control->uigame;
    // The pieces fly in; they can be taken once they have landed.
    const auto landed = [&] {
        // An empty list means the pieces have not been made yet, not that they have landed.
        if (game.blockContainerList.empty())
            return false;
        for (const auto& piece : game.blockContainerList)
            if (!piece || !piece->canMove)
                return false;
        return true;
    };
    WaitFor(landed, 5);
    Step(2);
    while (AnswerPopup()) {
    }
    // On average one level in hintEvery uses a hint; no number is drawn when there are no tips
    // left.
    if (game.mTipNum > 0 && std::uniform_int_distribution<int>(1, options.hintEvery)(random) == 1) {
        if (Tap("UIGame/mBtnHitTip")) {
            Say("hint");
            StepSeconds(0.3f);
            SayWallet();
        }
    }
    for (int attempt = 0; attempt < 3 && !game.CheckWin(); ++attempt)
        SolveBoard();
    if (!game.CheckWin())
        return Stuck("the board of " + ToText(key) + " would not fill");
    // Said before the game has recorded the win. If the process dies from here on, the next start
    // finds the key pending and settles it in CheckSave.
    Say("won " + ToText(key));
    ++wonSeen;
    // Starts the count for a stop after a win, so the next frame is number 1.
    framesSinceWon = 0;
    if (key.family == 'd') {
        // Daily levels end with the gift; the game screen leaves by itself after it.
        if (!WaitFor([&] { return Top() == "UITipGetGift"; }, 6))
            return Stuck("no gift after " + ToText(key));
        StepSeconds(0.6f);
        Tap("UITipGetGift/mBtnOK");
        WaitFor([&] { return Top() == "UIDaily"; }, 4);
        // The mode gives the kind: 27 - 26 is 1, the normal task.
        const auto& task = DailyTask(key.mode - kDailyModes[0]);
        if (!task || task->id != key.level || task->levelState != data::LevelState::isFinish)
            return Stuck("the daily win " + ToText(key) + " was not recorded");
        SayStat(key);
        Say("ack " + ToText(key));
        SayWallet();
        return true;
    }
    const auto result = [&] {
        const std::string top = Top();
        return top == "UITipScore" || top == "UITipScore_Brain";
    };
    // At most 900 rounds. Popups can come before the result and would hold it back unless
    // answered.
    for (int i = 0; i < 15 * 60 && !result(); ++i) {
        if (!AnswerPopup())
            Step();
    }
    if (!result())
        return Stuck("no result after " + ToText(key) + " (top " + Top() + ")");
    // The acknowledgement below promises that the save holds the win, so the data is asked first.
    if (!Finished(key))
        return Stuck("the result of " + ToText(key) + " did not record it");
    SayStat(key);
    Say("ack " + ToText(key));
    // The counter runs, then the buttons come; the diamonds come after the counter.
    const std::string dialog = Top();
    std::optional<Vector2> next;
    WaitFor([&] { return Visible(dialog + "/mBtnNext", next); }, 6);
    StepSeconds(1.8f);
    // Only now have the diamonds arrived; sooner, the wallet line would hold a sum not yet at
    // rest.
    SayWallet();
    return true;
}

// Plays the tasks that exist, are unfinished and have enough stars. Having none to play is true as
// well; false means that a level or its button failed.
bool Player::PlayDailies() {
    for (int kind = 0; kind < 3; ++kind) {
        const auto& task = DailyTask(kind);
        if (!task || task->levelState == data::LevelState::isFinish || Stars() < kDailyStars[kind])
            continue;
        const LevelKey key{'d', kDailyModes[kind], task->id};
        if (journal.acked.contains(key))
            continue;
        GoHome();
        if (!Tap("UIHome/mDaily"))
            return Stuck("no daily button");
        StepSeconds(1.5f);
        while (AnswerPopup()) {
        }
        if (!Tap("UIDaily/mModeBtn/" + std::to_string(kind)))
            return Stuck("no daily level " + std::to_string(kind));
        StepSeconds(1.6f);
        // Both the key and the mode's name must match, so a button that leads to another
        // difficulty is noticed.
        if (InPlay() != key || control->mPresentMode.gameModeName != kDailyNames[kind])
            return Stuck("the daily button did not start " + ToText(key));
        if (!WinLevel(key))
            return false;
    }
    return true;
}

// Done at the level goal, or when nothing is left at all. The acknowledged wins are a set, so a
// level won twice counts once.
bool Player::AllDone() const {
    if (static_cast<int>(journal.acked.size()) >= options.levelGoal)
        return true;
    if (NextLevel())
        return false;
    // NextLevel also finds nothing when the rest is locked, so an unfinished level in a locked
    // mode must keep the run going.
    for (const char family : {'n', 'r'})
        for (const auto& mode : Family(family))
            for (const auto& level : mode.levels)
                if (level.levelState != data::LevelState::isFinish)
                    return false;
    for (int kind = 0; kind < 3; ++kind)
        for (int id = 1; id <= DailyLevels(); ++id)
            if (!journal.acked.contains(LevelKey{'d', kDailyModes[kind], id}))
                return false;
    return true;
}

// Gives 0 when everything is done and 3 when stuck, codes at which the parent stops starting it.
int Player::Run() {
    journal = Journal::Read(options.journalPath, false);
    // A kill between a day's clock move and its login leaves the save on the later day.
    day = std::max({1, journal.day, journal.clockDay});
    testing::TestHost::Options hostOptions;
    hostOptions.dataFolder = options.dataFolder;
    host = std::make_unique<testing::TestHost>(hostOptions);
    host->GetEngine().GetRandom().SetSeed(static_cast<std::uint32_t>(options.seed));
    // Set before the scene is built, so its first login step sees the right day.
    SetDay(day);
    Say("start");
    if (!host->GetEngine().GetPrefs().IsPersistent())
        Say("note start " + std::to_string(journal.starts) +
            ": the save opened without writing to its file (see the game's log)");
    // Before the shell scene exists, so the save is compared as the last start left it.
    CheckSave();
    control = &app::BuildShellScene(host->GetEngine());
    StepSeconds(1);
    const auto sayDay = [&] {
        if (Top() == "UITipDailyLogin") {
            if (journal.day == day)
                Say("note the login reward of day " + std::to_string(day) + " came twice");
            StepSeconds(0.5f);
            host->PressBack();
            StepSeconds(2);
        }
        // The save keeps the day of the month of the last login. The day line is said only once
        // that matches the clock, and once per day, since it empties the day's counts.
        const int today = host->GetEngine().GetClock().Local().day;
        if (data::DataGameUser::Instance()->GetDataGameUser().loginTime == today &&
            journal.day != day)
            Say("day " + std::to_string(day));
        SayWallet();
    };
    sayDay();
    for (int guard = 0; guard < 100000; ++guard) {
        if (!stuckReason.empty())
            break;
        if (AllDone()) {
            Say("done");
            return 0;
        }
        // The normal and rotate levels still to win; 3840 of them and 3 times 210 daily ones make
        // the 4470 of the default goal.
        const int nrLeft =
            3840 -
            static_cast<int>(std::count_if(journal.acked.begin(), journal.acked.end(),
                                           [](const LevelKey& k) { return k.family != 'd'; }));
        const int daysLeft = options.dailyDays - day + 1;
        // Rounded up so the last day is not overfull: 3840 levels over 210 days give 19 a day.
        // Past the planned days the quota is everything left.
        const int quota = daysLeft > 0 ? (nrLeft + daysLeft - 1) / daysLeft : nrLeft;
        bool played = false;
        if (journal.levelsToday < quota) {
            UnlockRotateIfDue();
            if (auto key = NextLevel()) {
                if (!OpenLevel(*key)) {
                    if (stuckReason.empty())
                        Stuck("could not open " + ToText(*key));
                    break;
                }
                // Next after Next while the day's quota lasts and the mode goes on.
                while (WinLevel(*key)) {
                    played = true;
                    if (AllDone() || journal.levelsToday >= quota)
                        break;
                    const auto wanted = NextLevel();
                    const std::string dialog = Top();
                    const LevelKey following{key->family, key->mode, key->level + 1};
                    // Next leads only to the following level of the same mode. At a mode's end, or
                    // when the other family's turn has come, the way goes over the home screen
                    // instead.
                    if (!wanted || *wanted != following || !LevelOf(following))
                        break;
                    Tap(dialog + "/mBtnNext");
                    StepSeconds(2);
                    while (AnswerPopup()) {
                    }
                    if (InPlay() != following) {
                        Stuck("Next did not start " + ToText(following));
                        break;
                    }
                    key = following;
                }
                GoHome();
            }
        }
        if (!stuckReason.empty())
            break;
        // Goes round again first, as the wins may have opened a mode or left some of the quota.
        if (played)
            continue;
        // The day's levels are played: the daily levels, then sleep to the next day.
        if (!PlayDailies())
            break;
        GoHome();
        if (AllDone())
            continue;
        if (day > options.dailyDays + 400) {
            Stuck("still not done after " + std::to_string(day) + " days");
            break;
        }
        // Said before the clock moves, so a start after a kill in between takes the later day and
        // time does not run backwards for the save.
        Say("goto " + std::to_string(day + 1));
        SetDay(day + 1);
        // Home again: the first showing of a new day runs the login step.
        Tap("UIHome/mPlay");
        StepSeconds(1.2f);
        host->PressBack();
        StepSeconds(1.5f);
        sayDay();
    }
    Say("stuck " + (stuckReason.empty() ? std::string("no way on") : stuckReason));
    return 3;
}

} // namespace hex::soak
