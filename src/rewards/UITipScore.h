#pragma once

#include "data/DataGameModeSave.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIPopup.h"

#include <vector>

namespace hex::rewards {

// The result of a won normal or rotate level. Showing it records the win (the level is
// finished, the next one opened, a first rotate win's diamonds paid), then counts the
// mode's stars up on the bar and offers the next level (or the menu after the last),
// retry, a video for hints, a share and the more-games list.
// A tap or click on the dialog, or Enter, skips the count to its end.
class UITipScore : public engine::Cloneable<UITipScore, ui::UIPopup>,
                   public engine::PointerClickHandler {
public:
    // The bar's width of a complete mode, and the least width of a bar that is not empty.
    static constexpr float kBarWidth = 380;
    static constexpr float kBarMinWidth = 80;

    engine::Handle<engine::GameObject> mStar;
    engine::Handle<engine::Text> mPresentStarProgress;
    engine::Handle<engine::GameObject> mStarProgressBar;
    engine::Handle<engine::GameObject> mStarProgressBarMask;
    engine::Handle<engine::GameObject> mChecked;
    engine::Handle<engine::Text> mNextLevelBtn;
    engine::Handle<engine::Button> mBtnWatch;
    engine::Handle<engine::Button> mBtnNext;
    engine::Handle<engine::Button> mBtnRetry;
    engine::Handle<engine::Button> mBtnShare;
    engine::Handle<engine::Button> mBtnTrophy;
    std::vector<engine::Handle<engine::GameObject>> mBtnAnim;
    // The diamonds a first rotate win has paid, shown with the star (rotate layout only).
    engine::Handle<engine::GameObject> mDiamondGift;
    engine::Handle<engine::Text> mDiamondGiftNum;
    bool mCanGetFinalGifts = false;
    bool mCanNext = false;
    int onePlus = 1;

    UITipScore() = default;
    UITipScore(const UITipScore& other);

    // The bar's target width for `starnum` of `levelsnum` stars.
    static float BarWidth(int starnum, int levelsnum);

    // The next level of this mode, or nullptr after the last.
    virtual data::DataGameLevelSave* GetNextLevel();
    void ClickToNextLevel();
    void ClickToRetry();
    void WatchVideo();
    void FBShare();
    void Trophy();
    // The share button while today's share is unrewarded, the trophy while promotion runs, the
    // video button where videos can play.
    void UpdateBtnState();
    // Ends the count at once: the final stars and bar, the buttons shown.
    void SkipCounting();
    bool Counting() const { return counting; }

    void OnPointerClick(engine::PointerEventData& data) override;

    void CreatItem() override;
    void BeforeShow() override;
    // The back key leaves the result open.
    void DoClose() override {}
    // Clears the controller's reference and destroys the object 2 s later.
    void Ending() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual bool IsRotate() const { return false; }
    // The back key, and Enter while counting.
    void Update() override;

private:
    engine::Routine RunningProgress();
    void SetBar(float width);
    void ShowButtons();
    // Shows what the win earned (the star, a rotate mode's diamonds).
    void ShowWin();

    // Next, retry or a menu has been chosen in this showing.
    bool leaving = false;
    // The count runs, and whether it has been asked to end.
    bool counting = false;
    bool skipping = false;
};

// The result of a rotate level.
class UITipScore_Brain : public engine::Cloneable<UITipScore_Brain, UITipScore> {
public:
    data::DataGameLevelSave* GetNextLevel() override;

protected:
    bool IsRotate() const override { return true; }
};

} // namespace hex::rewards
