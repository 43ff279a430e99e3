/*
 * Runs one puzzle level at a time, from building it to recording the win or leaving. StartNewGame
 * settles which level is meant and whether it is already finished, then builds the board and the
 * tray; Update watches the cells and, once none is unfilled, records the win and starts the
 * animation and result flow. Restarting, moving on and closing go through HideBoard, which runs
 * the next step after the tray has had time to leave. The flags mWin, mFinish, closing and
 * boardChanging are shared by these paths and decide which input is accepted meanwhile.
 */
#include "core/UIGame.h"

#include "ads/AdSdk.h"
#include "core/DataLevelCsv.h"
#include "core/PieceDrop.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIBlockContainer.h"
#include "core/UIHandGuide.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataGuides.h"
#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "data/WinRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/motion/Tweening.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/FocusNavigator.h"
#include "ui/UIControl.h"

#include <cmath>
#include <string>

namespace hex::core {

namespace {

// Without a running UIControl the answer is false, so callers that go on to use the control must
// still test it.
bool DailyFamily() {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    return control && control->gameMode == Define::GameMode::daily;
}

// A missing user record counts as no hints.
int PlayerHints() {
    data::DataGameUser* user = data::DataGameUser::Instance();
    return user ? user->GetDataGameUser().tipGifts : 0;
}

// The stored progress of a normal or rotate level; a missing record is not finished.
bool StoredLevelFinished(Define::GameMode family, int modeId, int levelId) {
    data::DataGameProgress* progress = data::DataGameProgress::Instance();
    if (!progress)
        return false;
    const data::DataGameLevelSave* level = family == Define::GameMode::rotate
                                               ? progress->GetRotateGameLevelData(modeId, levelId)
                                               : progress->GetGameLevelData(modeId, levelId);
    return level && level->levelState == Define::LevelState::isFinish;
}

} // namespace

// The dialog base remaps its own handles first. The lists of pieces and board cells are not
// mapped, as they are emptied when a level starts.
void UIGame::RemapReferences(const engine::CloneMap& map) {
    ui::UIDialog::RemapReferences(map);
    map.Remap(mContainerAnim);
    map.Remap(mBlockBoardControl);
    map.Remap(uiBlockContainerBoard);
    map.Remap(uiLevelName);
    map.Remap(uiLevelTipNum);
    map.Remap(mTipNumber);
    map.Remap(mTipAdd);
    map.Remap(mBtnOption);
    map.Remap(mBtnReStart);
    map.Remap(mBtnHitTip);
    map.Remap(mBtnBack);
    map.Remap(mHandGuide);
}

void UIGame::CreatItem() {
    gameModeDic = {{30, 1},    {480, 11},  {540, 12},  {600, 13},  {660, 14},  {720, 15},
                   {820, 16},  {920, 17},  {1020, 18}, {1120, 19}, {1220, 20}, {1320, 21},
                   {1420, 22}, {1520, 23}, {1620, 24}, {1700, 25}};
    engine::Handle<UIGame> self(this);
    // Turns a member function into a click callback that holds a handle, so a click after the
    // screen is destroyed does nothing.
    const auto bind = [self](void (UIGame::*action)()) {
        return [self, action] {
            if (UIGame* game = self.Get())
                (game->*action)();
        };
    };
    SetBtnOnClick(mBtnOption.Get(), bind(&UIGame::Option));
    SetBtnOnClick(mBtnReStart.Get(), bind(&UIGame::ReStartGame));
    SetBtnOnClick(mBtnHitTip.Get(), bind(&UIGame::HitTip));
    SetBtnOnClick(mBtnBack.Get(), bind(&UIGame::Back));
}

void UIGame::Start() {
    if (UIBlockBoardControl* board = mBlockBoardControl.Get())
        board->ReSetPosition();
}

// Clearing closing lets a screen that was left through DoClose be used again; otherwise Back would
// stay blocked and InPlay false. The hints are read here as well because StartNewGame returns
// early without a control.
void UIGame::BeforeShow() {
    closing = false;
    if (ui::UIControl* control = ui::UIControl::gUIControl)
        control->MusicIsPlay();
    mTipNum = PlayerHints();
    StartNewGame();
}

void UIGame::AfterShow() {
    UIDialog::AfterShow();
    ui::UIControl* control = ui::UIControl::gUIControl;
    if (control && control->NeedGuide())
        control->ShowTipRotateGuide(true, nullptr, nullptr);
    ads::AdSdk::Instance()->ShowSwitchMenuVideo();
}

// Daily levels have no name here. Rotate levels share mode names and numbers with normal ones, so
// a prefix keeps them apart: mode name "A", level 3 gives "A3" or "R_A3".
std::string UIGame::AnalyticsLevelName() const {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    if (!control || control->gameMode == Define::GameMode::daily)
        return "";
    const std::string name =
        control->mPresentMode.gameModeName + std::to_string(control->mPresentLevelId);
    return control->gameMode == Define::GameMode::rotate ? "R_" + name : name;
}

// The order matters: the old pieces are dropped, then the level's identity and mFinish are
// settled, and only then is the board built, because it is told whether the level is finished.
void UIGame::StartNewGame() {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    if (!control)
        return;
    const bool daily = control->gameMode == Define::GameMode::daily;
    // Ends the wait begun by ReStartLevel or StartNextLevel, so restart and play are accepted
    // again.
    boardChanging = false;
    if (!daily) {
        const std::string level = AnalyticsLevelName();
        ads::AdSdk::Instance()->UmengStartLevel(level);
        ads::AdSdk::Instance()->UmengOnEvent(level, "startLevel");
    }
    if (data::DataStatistics* statistics = data::DataStatistics::Instance())
        statistics->StartBattle(control->mPresentMode.gameModeName);

    if (engine::GameObject* tray = uiBlockContainerBoard.Get())
        for (engine::Transform* child : tray->GetTransform().Children())
            GetScene().Destroy(child->GetGameObject());
    // Emptied together with the tray, so that neither the keys nor the win code walks pieces of
    // the previous level.
    blockContainerList.clear();
    placedOrder.clear();

    const data::DataGameModeSave& mode = control->mPresentMode;
    if (engine::Text* title = uiLevelName.Get()) {
        // The length below is counted in bytes, number included: an eight-letter name with " Level
        // 12" makes 17 and keeps size 38, while 19 bytes drop to 31. Letters outside ASCII count
        // more than once in UTF-8.
        title->text =
            daily ? mode.DisplayName()
                  : mode.DisplayName() + " Level " + std::to_string(control->mPresentLevelId);
        // Long titles take a smaller size to stay on the ribbon.
        title->style.fontSize = title->text.size() > 18 ? 31 : 38;
    }

    // The families share mode ids, names and level numbers.
    if (control->gameMode != gameFamily || mode.id != gameMode.id ||
        mode.gameModeName != gameMode.gameModeName || control->mPresentLevelId != gameLevelId) {
        // Reached only when the level differs from the last one. Replaying the same level keeps
        // mFinish as the caller left it, so a finished level that ReStartLevel has reopened is not
        // marked finished again from its stored record.
        gameFamily = control->gameMode;
        gameMode = mode;
        gameLevelId = control->mPresentLevelId;
        mFinish = daily ? control->mDailyLevel &&
                              control->mDailyLevel->levelState == Define::LevelState::isFinish
                        : StoredLevelFinished(control->gameMode, gameMode.id, gameLevelId);
    }
    mWin = false;
    blockList = DataLevelCsv::Instance()->GetLevelData(GameModeName(control->gameMode), gameMode.id,
                                                       gameLevelId);
    CreatBlockBoard(blockList);
    CreatBlockContainerBoard();
    mTipNum = PlayerHints();
    isShaking = false;
    // Seconds of play before the hint button starts to shake; Update counts them down.
    tipCountDownTime = 20;
}

// Sorts the board's cells into one group for each piece id, which the win check, the hints and the
// hand guide all use.
void UIGame::CreatBlockBoard(const std::vector<std::vector<int>>& blocklist) {
    UIBlockBoardControl* board = mBlockBoardControl.Get();
    if (!board)
        return;
    const auto& cells = board->CreatBlockBoard(blocklist, mFinish);
    blockCombinationInBoardList.clear();
    for (const auto& column : cells)
        for (const auto& handle : column) {
            UIBlock* cell = handle.Get();
            // Cells with id 0 or below belong to no piece and are left out, so they do not count
            // towards a win.
            if (!cell || cell->id <= 0)
                continue;
            const auto needed = static_cast<std::size_t>(cell->id);
            // Ids start at 1 and the groups at 0. Meeting id 3 first makes three groups; those for
            // ids 1 and 2 stay empty until their cells turn up.
            if (blockCombinationInBoardList.size() < needed)
                blockCombinationInBoardList.resize(needed);
            blockCombinationInBoardList[needed - 1].push_back(handle);
        }
}

// The last test requires the board to be within 1 unit of its shown height, so play does not count
// as open while the board is still sliding.
bool UIGame::InPlay() const {
    const UIBlockBoardControl* board = mBlockBoardControl.Get();
    return IsShow() && !mWin && !mFinish && !closing && !boardChanging &&
           !blockContainerList.empty() && board &&
           std::abs(board->GetTransform().LocalPosition().y - UIBlockBoardControl::kShownY) < 1;
}

// A board without groups is not a win; otherwise the screen would report one before any level had
// been built. Cells that no longer exist are passed over.
bool UIGame::CheckWin() const {
    if (blockCombinationInBoardList.empty())
        return false;
    for (const auto& group : blockCombinationInBoardList)
        for (const auto& handle : group)
            if (const UIBlock* cell = handle.Get();
                cell && cell->mState == Define::BlockState::unFilled)
                return false;
    return true;
}

// Input is handled before the win check, so a move made by key in this frame can already complete
// the level.
void UIGame::Update() {
    engine::Engine& engine = GetEngine();
    if (TakeBackKey())
        Back();
    PlayKeys();

    // The text is rewritten only when the number differs from the one shown, not in each frame.
    if (engine::Text* number = uiLevelTipNum.Get(); number && mTipNum != shownTipNum) {
        number->text = std::to_string(mTipNum);
        shownTipNum = mTipNum;
    }
    // Exactly one of the two signs applies: the count while hints are left, the add sign at zero.
    if (engine::GameObject* badge = mTipNumber.Get())
        badge->SetActive(mTipNum > 0);
    if (engine::GameObject* add = mTipAdd.Get())
        add->SetActive(mTipNum <= 0);

    // The countdown runs only while there is a hint to offer and the level is open. It also stops
    // during a shake, so a second one is not started on top.
    if (!isShaking && mTipNum > 0 && !mFinish) {
        tipCountDownTime -= engine.GetTime().DeltaTime();
        if (tipCountDownTime <= 0)
            BeginShakeTip();
    }

    // mFinish keeps a level that was opened as finished from being won again on its solved board,
    // and both flags keep a new win from repeating in the next frame.
    if (mWin || mFinish || !CheckWin())
        return;
    if (!DailyFamily()) {
        const std::string level = AnalyticsLevelName();
        ads::AdSdk::Instance()->UmengFinishLevel(level);
        ads::AdSdk::Instance()->UmengOnEvent(level, "finishLevel");
    }
    // Set before the routines below start, so that restart, hints, the back key and the next
    // Update already see the level as won.
    mFinish = true;
    mWin = true;
    // Cuts the links between cells and pieces before the animation takes the pieces apart.
    DeleteBlockMatchContainer();
    StartRoutine(DoWaitFor(0, [this] { WinAnimation(); }));
    // The result flow waits 1.5 seconds to leave time for the burst, while RecordWin below runs in
    // this same frame.
    StartRoutine(DoWaitFor(1.5f, [this] { ResultFlow(); }));
    RecordWin();
}

// The win is kept the moment it is seen: the result pop-ups come seconds later, and a game
// closed or killed in between must not lose it or pay its gift again.
void UIGame::RecordWin() {
    ui::UIControl* control = ui::UIControl::gUIControl;
    // A daily win only adds to the statistics here; the level record and the opening of modes are
    // for the other two families.
    if (!control || DailyFamily()) {
        if (data::DataStatistics* statistics = data::DataStatistics::Instance())
            statistics->WinBattle(gameMode.gameModeName);
        return;
    }
    // Lives until the function ends, so its scope covers both the record and a mode opened because
    // of it.
    data::SaveBatch oneWrite;
    control->mLastWin =
        data::RecordWin(gameMode.id, gameLevelId, control->gameMode == Define::GameMode::rotate,
                        gameMode.gameModeName);
    if (control->gameMode == Define::GameMode::normal)
        OpenEarnedMode();
    engine::Log::Info("won " + AnalyticsLevelName() + "; recorded");
}

// Both sides are cleared: the board cells a piece covers and the piece's own cells. The pieces and
// their lists stay, as WinAnimation still walks them.
void UIGame::DeleteBlockMatchContainer() {
    for (const auto& handle : blockContainerList) {
        UIBlockContainer* piece = handle.Get();
        if (!piece)
            continue;
        for (const auto& board : piece->uiBlocksMatch)
            if (UIBlock* cell = board.Get())
                cell->uiBlockContainer.Reset();
        for (const auto& own : piece->uiBlocksList)
            if (UIBlock* cell = own.Get())
                cell->uiBlockContainer.Reset();
    }
}

// Takes a column counted from 0 and gives its side of the middle. Of five columns, 0 and 1 give
// -1, 2 gives 0, and 3 and 4 give 1; an even count has no middle, so of four columns 2 and 3 give
// 1.
int UIGame::LeftOrRight(int columnCount, int column) {
    const int half = columnCount / 2;
    if (column < half)
        return -1;
    if (columnCount % 2 == 1 && column == half)
        return 0;
    return 1;
}

void UIGame::WinAnimation() {
    ui::UIControl::PlayAudioIfRunning("ef_fireworks"); // the pieces burst off the board
    for (const auto& group : blockCombinationInBoardList)
        for (const auto& handle : group)
            if (UIBlock* cell = handle.Get())
                cell->ShowWinBlackImg();
    for (const auto& handle : blockContainerList) {
        UIBlockContainer* piece = handle.Get();
        if (!piece)
            continue;
        // Placed pieces are inactive, and have to be shown again for their cells to fly.
        piece->GetGameObject().SetActive(true);
        for (const auto& own : piece->uiBlocksList) {
            UIBlock* cell = own.Get();
            if (!cell)
                continue;
            // Some pieces number their columns from 0 and others from 1; LeftOrRight needs them
            // from 0.
            const int column = piece->colBeginWithZero ? cell->columnIndex : cell->columnIndex - 1;
            cell->leftOrRight = LeftOrRight(piece->containerBlockColumnNum, column);
            piece->RotateBack();
            cell->canRotate = true;
        }
    }
}

void UIGame::HidePieces() {
    for (const auto& handle : blockContainerList)
        if (UIBlockContainer* piece = handle.Get())
            piece->GetGameObject().SetActive(false);
}

// The board and the tray come in separately. Only the end of the tray's animation stores the
// pieces' places and starts the hand guide, so without an animation neither happens.
void UIGame::ShowBoard() {
    if (UIBlockBoardControl* board = mBlockBoardControl.Get())
        board->Show(blockList);
    engine::TweenAnimation* animation = mContainerAnim.Get();
    if (!animation)
        return;
    engine::Handle<UIGame> self(this);
    animation->SetOnComplete([self] {
        UIGame* game = self.Get();
        if (!game)
            return;
        // Taken when the tray has stopped: the pieces move with it, and a place read earlier would
        // be a point along the way.
        for (const auto& handle : game->blockContainerList)
            if (UIBlockContainer* piece = handle.Get())
                piece->originalPosition = piece->GetTransform().Position();
        game->BeginHandGuide();
    });
    animation->PlayForward();
}

// The guide ends first, as the piece it points at is about to move away. The callback is optional
// and runs after the screen has been cleared.
void UIGame::HideBoard(ui::Callback cb) {
    if (UIHandGuide* guide = mHandGuide.Get())
        guide->End();
    if (UIBlockBoardControl* board = mBlockBoardControl.Get())
        board->Hide(blockList);
    engine::TweenAnimation* animation = mContainerAnim.Get();
    if (animation)
        animation->PlayBackwards();
    // Waits for the whole tray animation and half a second more: one of 0.4 seconds gives 0.9.
    // With no animation the half second remains.
    if (cb)
        StartRoutine(DoWaitFor((animation ? animation->FullDuration() : 0) + 0.5f, std::move(cb)));
}

// From a win until the result flow has opened its first pop-up, restart and hint wait.
void UIGame::ReStartGame() {
    if (mWin || boardChanging)
        return;
    ui::UIControl::PlayAudioIfRunning("g_blockreset");
    ReStartLevel();
}

// Works for a level that is already finished too, which is why mFinish has to be cleared by hand.
void UIGame::ReStartLevel() {
    boardChanging = true;
    HideBoard([this] {
        // Cleared only when the board has gone. Done earlier, a solved board still in view would
        // pass the check in Update and count as a new win.
        mFinish = false;
        StartNewGame();
    });
}

// The control must name the next level by the time the callback runs. StartNewGame sees that it
// differs and reads mFinish afresh, so it is not touched here.
void UIGame::StartNextLevel() {
    boardChanging = true;
    HideBoard([this] { StartNewGame(); });
}

// Reveals one whole piece for one hint. If each piece is filled or already revealed, the loop ends
// without spending any.
void UIGame::HitTip() {
    if (mWin)
        return;
    ui::UIControl::PlayAudioIfRunning("g_hints");
    if (mTipNum <= 0) {
        if (ui::UIControl* control = ui::UIControl::gUIControl)
            control->ShowTipVideoAddHints(true, nullptr, nullptr);
        return;
    }
    // Groups are tried in order of piece id, and the first with a cell that is neither filled nor
    // revealed is taken.
    for (const auto& group : blockCombinationInBoardList) {
        bool open = false;
        for (const auto& handle : group)
            if (const UIBlock* cell = handle.Get();
                cell && cell->mState == Define::BlockState::unFilled && !cell->mTip)
                open = true;
        if (!open)
            continue;
        for (const auto& handle : group)
            if (UIBlock* cell = handle.Get())
                cell->mTip = true;
        // The shown count and the stored one are lowered together, so the label is right without
        // reading the record again.
        --mTipNum;
        if (data::DataGameUser* user = data::DataGameUser::Instance())
            user->AddUserTipGifts(-1);
        StopShakeTip();
        return;
    }
}

// Keeps the order in which pieces were last placed. Placing A, B and then A again leaves B, A, so
// Backspace lifts A first. Handles to destroyed pieces are dropped on the way.
void UIGame::NotePlaced(UIBlockContainer& piece) {
    std::erase_if(placedOrder, [&](const engine::Handle<UIBlockContainer>& p) {
        return !p || p.Get() == &piece;
    });
    placedOrder.emplace_back(&piece);
}

void UIGame::PlayKeys() {
    engine::Engine& engine = GetEngine();
    engine::Input& input = engine.GetInput();
    // Keys are ignored on a finished level, under another dialog, or while an interface element is
    // selected, which may want them itself.
    if (mFinish || !IsTopmostDialog() || engine.GetEventSystem().GetSelectedGameObject())
        return;
    engine::FocusNavigator& focus = engine.GetFocus();
    constexpr int kDigits = 9;
    for (int n = 0; n < kDigits; ++n) {
        // Relies on the nine digit keys having consecutive values in Key.
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + n);
        if (!input.GetKeyDown(key))
            continue;
        // The number counts the pieces still in the tray, as they stand there.
        int left = n;
        for (const auto& handle : blockContainerList) {
            UIBlockContainer* piece = handle.Get();
            if (!piece || !piece->GetGameObject().ActiveSelf() || piece->heldByKeys)
                continue;
            // Counts down over the pieces that qualify. With five pieces and the second one
            // placed, key 3 starts at 2, passes the first and third and focuses the fourth. A
            // number beyond the last piece does nothing.
            if (left-- == 0) {
                focus.Focus(&piece->GetGameObject());
                break;
            }
        }
    }
    if (input.GetKeyDown(engine::Key::Backspace)) {
        while (!placedOrder.empty()) {
            UIBlockContainer* piece = placedOrder.back().Get();
            placedOrder.pop_back();
            // A piece that is active is back in the tray, so its entry is out of date. Such
            // entries are dropped and the search goes on, so one press lifts the latest piece that
            // is still placed.
            if (!piece || piece->GetGameObject().ActiveSelf() || piece->uiBlocksMatch.empty())
                continue;
            const UIBlock* first = piece->uiBlocksMatch.front().Get();
            focus.Focus(&piece->GetGameObject());
            // Passes on the column and row of the first board cell the piece covers, or no cell if
            // that one is gone.
            piece->LiftByKeys(first
                                  ? std::optional<grid::Cell>({first->columnIndex, first->rowIndex})
                                  : std::nullopt);
            break;
        }
    }
    if (input.GetKeyDown(engine::Key::H))
        HitTip();
}

void UIGame::UpdateHintsNum() {
    mTipNum = PlayerHints();
}

void UIGame::BeginShakeTip() {
    if (mFinish)
        return;
    engine::Button* button = mBtnHitTip.Get();
    if (!button)
        return;
    isShaking = true;
    // Loops without end between its two points until StopShakeTip kills it.
    shakeTween = &engine::Tweening::LocalMove(button->GetTransform(), {0, 15, 0}, 1)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGame::StopShakeTip() {
    // Killed rather than paused, so that shakes do not pile up over a long session.
    if (engine::Tween* tween = shakeTween.Get())
        tween->Kill();
    // The kill can catch the button anywhere in its swing, so it is put back by hand.
    if (engine::Button* button = mBtnHitTip.Get())
        button->GetTransform().SetLocalPosition({0, 0, 0});
    tipCountDownTime = 20;
    isShaking = false;
}

void UIGame::Option() {
    ui::UIControl::PlayAudioIfRunning("btn_click");
    if (ui::UIControl* control = ui::UIControl::gUIControl)
        control->ShowOption(true, nullptr, nullptr);
}

// Asks before leaving only if a piece lies on the board and there is a dialog to ask with;
// otherwise nothing would be lost or nobody could ask, and it closes directly.
void UIGame::Back() {
    if (mWin || closing || !IsOnlyActiveDialog())
        return;
    ui::UIControl* control = ui::UIControl::gUIControl;
    if (AnyPiecePlaced() && control && control->uitipquit) {
        ui::UIControl::PlayAudioIfRunning("btn_click");
        control->ShowTipQuit(true, nullptr, nullptr);
    } else {
        DoClose();
    }
}

// Runs when the tray has come to rest. It gives up quietly unless the guide, a first piece and an
// unlearned drag in the normal family are all there.
void UIGame::BeginHandGuide() {
    UIHandGuide* guide = mHandGuide.Get();
    const ui::UIControl* control = ui::UIControl::gUIControl;
    if (!guide || mFinish || blockContainerList.empty() || !blockContainerList.front() ||
        !control || control->gameMode != Define::GameMode::normal ||
        data::DataGuides::Instance()->DragLearned())
        return;
    // A new player's first level: the first of the first mode, not yet won.
    if (control->mPresentMode.id != 1 || control->mPresentLevelId != 1)
        return;
    const data::DataGameLevelSave* first =
        data::DataGameProgress::Instance()->GetGameLevelData(1, 1);
    if (!first || first->levelState == Define::LevelState::isFinish)
        return;
    UIBlockContainer& piece = *blockContainerList.front();
    std::vector<engine::Vector2> cells;
    // Uses the same id - 1 index as CreatBlockBoard, so these are the board cells the first piece
    // belongs on.
    for (const auto& cell : blockCombinationInBoardList[static_cast<std::size_t>(piece.id - 1)])
        if (cell)
            cells.push_back(piece_drop::CanvasOf(cell->GetTransform()));
    const std::optional<engine::Vector2> from = piece_drop::PressPoint(GetEngine(), piece);
    if (!from || cells.empty())
        return;
    std::vector<UIHandGuide::Cell> carried;
    for (const auto& handle : piece.uiBlocksList)
        if (const UIBlock* cell = handle.Get()) {
            // Opposite corners, 0 and 2, give the cell's size on the canvas; the absolute values
            // make it independent of which corner lies higher or further right.
            engine::Vector2 corners[4];
            cell->GetGameObject().Rect().WorldCorners(corners);
            const engine::Vector2 low = engine::Camera::WorldToCanvas(corners[0]);
            const engine::Vector2 high = engine::Camera::WorldToCanvas(corners[2]);
            // Places are stored relative to the press point, so the carried picture keeps its
            // shape around the moving hand.
            carried.push_back({piece_drop::CanvasOf(cell->GetTransform()) - *from,
                               {std::fabs(high.x - low.x), std::fabs(high.y - low.y)},
                               cell->mSprit});
        }
    // The ratio brings the piece from its present size to the size it has while dragged: a piece
    // at half of kDragScale gives 2.
    guide->Begin(*from, piece_drop::DropPointOver(piece, cells, *from), carried,
                 UIBlockContainer::kDragScale / piece.GetTransform().LocalScale().x);
}

// A real press ends the demonstration, but the drag counts as learned only once a piece is placed.
void UIGame::PiecePressed() {
    if (UIHandGuide* guide = mHandGuide.Get())
        guide->End();
}

void UIGame::PiecePlaced() {
    data::DataGuides::Instance()->SetDragLearned();
}

// Judged by filled board cells, not by the pieces, so one filled cell is enough for Back to ask.
bool UIGame::AnyPiecePlaced() const {
    for (const auto& group : blockCombinationInBoardList)
        for (const auto& handle : group)
            if (const UIBlock* cell = handle.Get();
                cell && cell->mState == Define::BlockState::isFilled)
                return true;
    return false;
}

// A win is recorded by the result flow, so leaving waits until it has taken over; a second
// press while the screen leaves does nothing.
void UIGame::DoClose() {
    if (mWin || closing || !IsOnlyActiveDialog())
        return;
    // Set before the board starts to leave, so a second press during the slide is turned away by
    // the check above.
    closing = true;
    ui::UIControl::PlayAudioIfRunning("btn_click");
    HideBoard([this] { Close(true, true, nullptr); });
    // Leaving an open level is reported as failed. A level that was opened already finished is
    // not, and daily levels are not reported.
    if (!DailyFamily() && !mFinish && !mWin) {
        const std::string level = AnalyticsLevelName();
        ads::AdSdk::Instance()->UmengFailLevel(level);
        ads::AdSdk::Instance()->UmengOnEvent(level, "failLevel");
    }
}

} // namespace hex::core
