/*
 * Runs the result dialog of a won level, from recording the win to leaving for the next level, a
 * retry or the menu. BeforeShow resets the state, settles the win through ShowWin and starts
 * RunningProgress, which counts the stars and then reveals the buttons. A click or Enter merely
 * raises the skipping flag, which the routine reads at its next step. UITipScore_Brain reuses all
 * of this for rotate levels by overriding IsRotate and GetNextLevel. The current mode, level and
 * last win live in the shared UIControl.
 */
#include "rewards/UITipScore.h"

#include "ads/AdSdk.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/WinRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "rewards/FBSdk.h"
#include "rewards/UITipTop.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"
#include "ui/UIMenu.h"

#include <string>

namespace hex::rewards {

namespace {

// Dereferences gUIControl directly, so the controller must exist before a result dialog is shown
// or pressed.
ui::UIControl& Control() {
    return *ui::UIControl::gUIControl;
}

// Ignores an empty handle, which lets the same code serve the normal layout, where mDiamondGift is
// not set.
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(on);
}

void SetActive(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get())
        b->GetGameObject().SetActive(on);
}

void CloseTopTipIfActive() {
    if (UITipTop* top = Control().uiTipTop.Get(); top && top->IsShow())
        top->Close(true, false, nullptr);
}

} // namespace

UITipScore::UITipScore(const UITipScore& other)
    : Cloneable(other), mStar(other.mStar), mPresentStarProgress(other.mPresentStarProgress),
      mStarProgressBar(other.mStarProgressBar), mStarProgressBarMask(other.mStarProgressBarMask),
      mChecked(other.mChecked), mNextLevelBtn(other.mNextLevelBtn), mBtnWatch(other.mBtnWatch),
      mBtnNext(other.mBtnNext), mBtnRetry(other.mBtnRetry), mBtnShare(other.mBtnShare),
      mBtnTrophy(other.mBtnTrophy), mBtnAnim(other.mBtnAnim), mDiamondGift(other.mDiamondGift),
      mDiamondGiftNum(other.mDiamondGiftNum) {}

void UITipScore::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mStar);
    map.Remap(mPresentStarProgress);
    map.Remap(mStarProgressBar);
    map.Remap(mStarProgressBarMask);
    map.Remap(mChecked);
    map.Remap(mNextLevelBtn);
    map.Remap(mBtnWatch);
    map.Remap(mBtnNext);
    map.Remap(mBtnRetry);
    map.Remap(mBtnShare);
    map.Remap(mBtnTrophy);
    for (auto& group : mBtnAnim)
        map.Remap(group);
    map.Remap(mDiamondGift);
    map.Remap(mDiamondGiftNum);
}

void UITipScore::CreatItem() {
    engine::Handle<UITipScore> self(this);
    // Each listener holds a handle and a member pointer instead of a raw this, so a press after
    // the dialog is destroyed does nothing.
    const auto bind = [self](void (UITipScore::*action)()) {
        return [self, action] {
            if (UITipScore* score = self.Get())
                (score->*action)();
        };
    };
    SetBtnOnClick(mBtnWatch.Get(), bind(&UITipScore::WatchVideo));
    SetBtnOnClick(mBtnNext.Get(), bind(&UITipScore::ClickToNextLevel));
    SetBtnOnClick(mBtnRetry.Get(), bind(&UITipScore::ClickToRetry));
    SetBtnOnClick(mBtnShare.Get(), bind(&UITipScore::FBShare));
    SetBtnOnClick(mBtnTrophy.Get(), bind(&UITipScore::Trophy));
}

// The share of stars scaled to kBarWidth: 30 of 60 gives 190. A small non-zero share is raised to
// the minimum, so 6 of 60 gives 80 instead of 38, while no stars gives 0. A mode without levels
// also gives 0, which avoids dividing by zero.
float UITipScore::BarWidth(int starnum, int levelsnum) {
    if (levelsnum <= 0)
        return 0;
    const float width = static_cast<float>(starnum) / static_cast<float>(levelsnum) * kBarWidth;
    return width > 0 && width < kBarMinWidth ? kBarMinWidth : width;
}

void UITipScore::BeforeShow() {
    SetActive(mChecked, false);
    for (const auto& group : mBtnAnim)
        SetActive(group, false);
    // These flags must be reset before the routine starts at the end, because it reads skipping
    // from its first wait onwards.
    onePlus = 1;
    leaving = false;
    counting = true;
    skipping = false;
    ShowWin();
    const int levelsnum = Control().mPresentMode.levelNum;
    if (engine::Text* counter = mPresentStarProgress.Get())
        counter->text = "0/" + std::to_string(levelsnum);
    SetBar(0);
    mCanNext = GetNextLevel() != nullptr;
    if (engine::Text* label = mNextLevelBtn.Get())
        label->text = mCanNext ? "Next" : "Menu";
    StartRoutine(RunningProgress());
}

// The game screen recorded the win (and paid its diamonds) when it was seen; a dialog opened
// without one records it itself.
void UITipScore::ShowWin() {
    ui::UIControl& control = Control();
    const int modeId = control.mPresentMode.id;
    const int levelId = control.mPresentLevelId;
    // A win already recorded for this mode, level and family is reused, since recording it again
    // here would repeat what the game screen did.
    if (!control.mLastWin || !control.mLastWin->Is(modeId, levelId, IsRotate()))
        control.mLastWin =
            data::RecordWin(modeId, levelId, IsRotate(), control.mPresentMode.gameModeName);
    const data::WinRecord& win = *control.mLastWin;
    mCanGetFinalGifts = IsRotate() && win.firstWin;
    // A normal win shows the star every time; a rotate level shows it for the first win only, so a
    // replay leaves the star off.
    SetActive(mStar, !IsRotate() || win.firstWin);
    if (IsRotate()) {
        SetActive(mDiamondGift, win.diamonds > 0);
        if (engine::Text* number = mDiamondGiftNum.Get())
            number->text = "+" + std::to_string(win.diamonds);
    }
}

// The mask and the fill inside it get the same width, and each keeps its own height. Changing just
// one would either clip the fill or leave the mask wider than it.
void UITipScore::SetBar(float width) {
    for (const auto* bar : {&mStarProgressBar, &mStarProgressBarMask})
        if (engine::GameObject* object = bar->Get()) {
            engine::RectTransform& rect = object->Rect();
            rect.SetSize({width, rect.Size().y});
        }
}

// Waits up to 2.5 s, then counts from 0 to the mode's stars, one per step of at least 1/60 s. The
// wait variable is captured by reference, which works because it lives in the coroutine's frame
// across the suspension.
engine::Routine UITipScore::RunningProgress() {
    float wait = 2.5f;
    co_await engine::WaitUntil([this, &wait] {
        wait -= GetEngine().GetTime().DeltaTime();
        return skipping || wait <= 0;
    });
    ui::UIControl& control = Control();
    const int modeId = control.mPresentMode.id;
    const int starnum = IsRotate() ? control.GetRotateGameModeLevelStar(modeId)
                                   : control.GetGameModeLevelStar(modeId);
    const int levelsnum = control.mPresentMode.levelNum;
    const float width = BarWidth(starnum, levelsnum);
    const std::string total = "/" + std::to_string(levelsnum);
    // The bar grows by an equal part of its final width per star. With 3 of 60 stars the final
    // width is 80, so the steps are 0, about 26.7, about 53.3 and 80; the minimum applies to the
    // end value, not to the steps.
    for (int i = 0; i <= starnum; ++i) {
        // A skip jumps to the last star, so the text and bar below are set to their final values
        // before the loop breaks.
        if (skipping)
            i = starnum;
        if (engine::Text* counter = mPresentStarProgress.Get())
            counter->text = std::to_string(i) + total;
        SetBar(starnum > 0 ? static_cast<float>(i) * (width / static_cast<float>(starnum)) : 0);
        if (skipping)
            break;
        co_await engine::WaitForSeconds(1.0f / 60);
        // The buttons appear one step before the end: with 60 stars, after 59 has been shown and
        // just before 60.
        if (i == starnum - 1)
            ShowButtons();
    }
    // A skip can leave the loop before the step that shows the buttons. If they are already up,
    // this just activates them again.
    if (skipping)
        ShowButtons();
    if (starnum == levelsnum)
        SetActive(mChecked, true);
    counting = false;
}

void UITipScore::ShowButtons() {
    for (const auto& group : mBtnAnim)
        SetActive(group, true);
    // Comes after the groups are switched on and then hides the single buttons that do not apply
    // now.
    UpdateBtnState();
}

void UITipScore::SkipCounting() {
    if (counting)
        skipping = true;
}

void UITipScore::OnPointerClick(engine::PointerEventData&) {
    SkipCounting();
}

void UITipScore::Update() {
    UIPopup::Update();
    // The topmost check keeps an Enter meant for a dialog above this one from ending the count.
    if (counting && IsTopmostDialog() && GetEngine().GetInput().GetKeyDown(engine::Key::Enter))
        SkipCounting();
}

void UITipScore::UpdateBtnState() {
    SetActive(mBtnWatch, ads::AdSdk::HasVideoNetworks());
    SetActive(mBtnShare, data::DataGameUser::Instance()->CanShare());
    SetActive(mBtnTrophy, ads::AdSdk::Instance()->IsShowSelfAd());
}

data::DataGameLevelSave* UITipScore::GetNextLevel() {
    const ui::UIControl& control = Control();
    return data::DataGameProgress::Instance()->GetGameLevelData(control.mPresentMode.id,
                                                                control.mPresentLevelId + 1);
}

data::DataGameLevelSave* UITipScore_Brain::GetNextLevel() {
    const ui::UIControl& control = Control();
    return data::DataGameProgress::Instance()->GetRotateGameLevelData(control.mPresentMode.id,
                                                                      control.mPresentLevelId + 1);
}

void UITipScore::ClickToNextLevel() {
    if (leaving)
        return;
    // Shared with ClickToRetry, so whichever is pressed first wins and later presses of either are
    // ignored while the dialog closes.
    leaving = true;
    Control().PlayBtnClickAudio();
    CloseTopTipIfActive();
    engine::Handle<UITipScore> self(this);
    // Read before closing, because the callback must still know which menu to open if the dialog
    // is gone by then.
    const bool rotate = IsRotate();
    Close(true, false, [self, rotate] {
        ui::UIControl& control = Control();
        core::UIGame* game = control.uigame.Get();
        UITipScore* score = self.Get();
        if (score && score->mCanNext) {
            // Moves level 7 to 8, then zeroes onePlus so that the same showing cannot advance the
            // level twice.
            control.mPresentLevelId += score->onePlus;
            score->onePlus = 0;
            if (game)
                game->StartNextLevel();
            return;
        }
        // After a mode's last level: the menu of the family played, with home behind it.
        const auto openMenu = [rotate] {
            ui::UIControl& c = Control();
            if (rotate)
                c.ShowRotateMenu(true, c.uihome.Get(), nullptr);
            else
                c.ShowMenu(true, c.uihome.Get(), nullptr);
        };
        // A visible game screen has to close first, so the menu is opened from its close callback;
        // otherwise it opens at once.
        if (game && game->IsShow())
            game->Close(true, false, openMenu);
        else
            openMenu();
    });
}

void UITipScore::ClickToRetry() {
    if (leaving)
        return;
    leaving = true;
    Control().PlayBtnClickAudio();
    // mPresentLevelId is left as it is, so the game screen restarts the level just won.
    Close(true, false, [] {
        if (core::UIGame* game = Control().uigame.Get())
            game->ReStartLevel();
        CloseTopTipIfActive();
    });
}

void UITipScore::WatchVideo() {
    Control().PlayBtnClickAudio();
    Control().ShowTipVideoAddHints(true, nullptr, nullptr);
}

void UITipScore::FBShare() {
    Control().PlayBtnClickAudio();
    if (FBSdk* share = FBSdk::Instance())
        share->Share();
}

void UITipScore::Trophy() {
    Control().ShowTipMore();
}

void UITipScore::Ending() {
    // The controller's reference is cleared only if it still points here, so a newer result dialog
    // that has taken its place is kept.
    ui::UIControl& control = Control();
    if (control.mTipScore.Get() == this)
        control.mTipScore.Reset();
    UIDialog::Ending();
    GetScene().Destroy(GetGameObject(), 2);
}

} // namespace hex::rewards
