#pragma once

#include "data/DataGameModeSave.h"
#include "data/Define.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIDialog.h"

#include <map>
#include <string>
#include <vector>

namespace hex::core {

class UIBlock;
class UIBlockBoardControl;
class UIBlockContainer;
class UIHandGuide;

// The game screen: plays one level at a time. It prepares the board and the tray for the
// current selection of the controller, slides them in, watches for the win, lets the
// pieces fall when the level is won and moves on.
class UIGame : public engine::Cloneable<UIGame, ui::UIDialog> {
public:
    engine::Handle<engine::TweenAnimation> mContainerAnim;
    engine::Handle<UIBlockBoardControl> mBlockBoardControl;
    engine::Handle<engine::GameObject> uiBlockContainerBoard;
    engine::Handle<engine::Text> uiLevelName;
    engine::Handle<engine::Text> uiLevelTipNum;
    engine::Handle<engine::GameObject> mTipNumber;
    engine::Handle<engine::GameObject> mTipAdd;
    engine::Handle<engine::Button> mBtnOption;
    engine::Handle<engine::Button> mBtnReStart;
    engine::Handle<engine::Button> mBtnHitTip;
    // Leaves the level, asking first when a piece is on the board (Back).
    engine::Handle<engine::Button> mBtnBack;
    // The first level's drag lesson.
    engine::Handle<UIHandGuide> mHandGuide;
    bool isShaking = false;
    float tipCountDownTime = 20;
    std::vector<std::vector<int>> blockList;
    std::vector<std::vector<engine::Handle<UIBlock>>> blockCombinationInBoardList;
    std::vector<engine::Handle<UIBlockContainer>> blockContainerList;
    data::DataGameModeSave gameMode;
    Define::GameMode gameFamily = Define::GameMode::normal;
    int gameLevelId = 0;
    bool mFinish = false;
    bool mWin = false;
    int mTipNum = 0;
    std::map<int, int> gameModeDic;
    // The star total that opens the rotate family; it opens no normal mode.
    static constexpr int kBrainModeStars = 30;

    UIGame() = default;
    UIGame(const UIGame&) = default;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    // Leaves the screen, once per showing; nothing from a win on, nor with a pop-up open.
    void DoClose() override;

    void StartNewGame();
    // A level is on the board to be played: shown, the board slid in, not won, not on its
    // way out.
    bool InPlay() const;
    void CreatBlockBoard(const std::vector<std::vector<int>>& blocklist);
    void CreatBlockContainerBoard();
    bool CheckWin() const;
    void DeleteBlockMatchContainer();
    void ShowBoard();
    void HideBoard(ui::Callback cb);
    void ReStartGame();
    void ReStartLevel();
    void StartNextLevel();
    void HitTip();
    // A piece went onto the board: Backspace lifts the last one placed.
    void NotePlaced(UIBlockContainer& piece);
    void UpdateHintsNum();
    void BeginShakeTip();
    void StopShakeTip();
    void Option();
    // The result flow: the rating prompt when due, then the result dialog.
    void ShowRateAndScore();
    void ShowScore();
    // The one way back out of a level, for the back arrow and the back key alike: asks
    // ("Leave Level?") only when a piece is on the board, else leaves at once.
    void Back();
    // Some piece sits on the board.
    bool AnyPiecePlaced() const;
    // A piece was pressed, or dropped in its place: the drag lesson ends, or is learned.
    void PiecePressed();
    void PiecePlaced();

    // The mode's name and the level id, "R_" in front in the rotate family; empty for a
    // daily level, which has none.
    std::string AnalyticsLevelName() const;

    void RemapReferences(const engine::CloneMap& map) override;

    // -1 for the left half of a piece's columns, 0 for an odd middle column, +1 for the right.
    static int LeftOrRight(int columnCount, int column);

protected:
    void Start() override;
    // The frame step: back key, hint badge, hint shake countdown, win.
    void Update() override;

private:
    void WinAnimation();
    // A normal or rotate win in one write: the level, the next one, the statistics, the
    // gift and diamonds it earned, and a mode its star total opens (kept in mLastWin).
    void RecordWin();
    void OpenEarnedMode();
    // 1.5 s after a win: a tenth level's first win gift, then the rating and the result;
    // a daily level's gift.
    void ResultFlow();
    void DailyResult();
    // After the result dialog has opened: the mode the star total opened, in the top tip.
    void AnnounceOpenedMode();
    void HidePieces();
    // Once the tray is in: the drag lesson for a new player's first normal level.
    void BeginHandGuide();
    // The level's keys beside the focus: a number picks a piece, Backspace lifts the last
    // placed one, H asks for a hint.
    void PlayKeys();
    // The tray layout's random turns of the rotate family.
    void TurnPieces(const std::vector<UIBlockContainer*>& created, bool oneRow, int gap,
                    const std::vector<int>& uppers, const std::vector<int>& lowers,
                    const std::vector<int>& singles, int lastSlack);

    engine::Handle<engine::Tween> shakeTween;
    int shownTipNum = -1;
    // DoClose has acted in this showing.
    bool closing = false;
    // A restart or the next level is on its way; more presses wait for it.
    bool boardChanging = false;
    std::vector<engine::Handle<UIBlockContainer>> placedOrder;
};

} // namespace hex::core
