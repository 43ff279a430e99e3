/*
 * Fills in and handles the entries of the mode menus, both the list rows and the cards of the
 * paged menus. ShowState looks up the live record by gameMode.id, copies it into the item and sets
 * texts and visibility from that copy; a click then passes the same copy to the callback, or
 * offers the unlock for a locked rotate mode. So the id has to be set before ShowState, and
 * ShowState has to run again after a record changes, or clicks go by the old lock state.
 * UIControl::gUIControl must exist before any of this runs, as it decides which family's records
 * are read.
 */
#include "ui/UIMenuItem.h"

#include "data/DataGameProgress.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "ui/UIControl.h"

#include <algorithm>

namespace hex::ui {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get())
        t->text = std::move(value);
}

// Counts by each level's saved state, not by position, so finished levels need not be consecutive.
int FinishedLevels(const data::DataGameModeSave& mode) {
    return static_cast<int>(
        std::count_if(mode.levels.begin(), mode.levels.end(),
                      [](const auto& l) { return l.levelState == data::LevelState::isFinish; }));
}

bool RotateFamily() {
    return UIControl::gUIControl->gameMode == core::Define::GameMode::rotate;
}

// A locked rotate mode is bought with diamonds.
void OfferUnlock(const data::DataGameModeSave& mode) {
    UIControl::gUIControl->ShowUnlock(true, nullptr, nullptr, mode);
}

} // namespace

// Any game mode other than rotate reads the normal family's records. The result can be null, which
// callers have to test.
data::DataGameModeSave* CurrentModeRecord(int modeId) {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    return RotateFamily() ? progress.GetRotateGameModeData(modeId)
                          : progress.GetGameModeData(modeId);
}

// Points a clone's handles at its own children. A handle left out here would still refer to the
// object the clone was made from, so a new field needs a line too.
void UIMenuItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mTitleTxt);
    map.Remap(mNormalBg);
    map.Remap(mLockBg);
    map.Remap(mCompleteBg);
    map.Remap(mNormalStar);
    map.Remap(mNormalTxt);
    map.Remap(mNormalDescTxt);
    map.Remap(mLockStar);
    map.Remap(mLockLock);
    map.Remap(mLockDescTxt);
    map.Remap(mCompleteStar);
}

// Looks for the button on the row's own object, so that Button must have been added before this
// runs; without one the row simply takes no clicks.
void UIMenuItem::Awake() {
    engine::Handle<UIMenuItem> self(this);
    if (auto* button = GetGameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (UIMenuItem* item = self.Get())
                item->OnClick();
        });
}

void UIMenuItem::ShowState() {
    const data::DataGameModeSave* record = CurrentModeRecord(gameMode.id);
    // Without a record the row keeps its previous look and its previous copy.
    if (!record)
        return;
    gameMode = *record;
    SetText(mTitleTxt, gameMode.DisplayName());
    const int finished = FinishedLevels(gameMode);
    const int count = static_cast<int>(gameMode.levels.size());
    const bool locked = gameMode.isLock;
    // Together with the lock flag this makes the three backgrounds exclusive: exactly one of them
    // is active. An open mode with 20 levels shows "7/20" on the normal one, and turns complete at
    // 20.
    const bool complete = !locked && finished == count;
    SetActive(mNormalBg, !locked && !complete);
    SetActive(mLockBg, locked);
    SetActive(mCompleteBg, complete);
    SetActive(mNormalStar, !locked);
    SetText(mNormalTxt, locked ? "??" : std::to_string(finished) + "/" + std::to_string(count));
    SetText(mNormalDescTxt, locked ? "" : gameMode.gameDesc);
    SetActive(mLockStar, locked);
    SetActive(mLockLock, locked);
    if (locked)
        SetUnlockText(gameMode);
    else
        SetText(mLockDescTxt, "");
    SetActive(mCompleteStar, complete);
}

void UIMenuItem::OnClick() {
    // The lock state tested is the one copied by the last ShowState. A locked row stays silent, as
    // the click sound comes after this test.
    if (!callback || gameMode.isLock)
        return;
    UIControl::gUIControl->PlayBtnClickAudio();
    callback(gameMode);
}

void UIMenuItem::SetUnlockText(const data::DataGameModeSave& gamemode) {
    SetText(mLockDescTxt, gamemode.gameToUnLockDesc);
}

void UIRotateMenuItem::OnClick() {
    if (!callback)
        return;
    // Has to come before the base call, which would drop a click on a locked row without a word.
    if (gameMode.isLock) {
        OfferUnlock(gameMode);
        return;
    }
    UIMenuItem::OnClick();
}

// The record's own unlock text is ignored. The same literal stands in UIBrainMenuItem, so a
// changed price has to be changed in both.
void UIRotateMenuItem::SetUnlockText(const data::DataGameModeSave&) {
    SetText(mLockDescTxt, "60 To Unlock");
}

void UINormalMenuItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mLockInfo);
    map.Remap(mLockInfoText);
    map.Remap(mBtnLock);
    map.Remap(mChecked);
    map.Remap(mTextTitleMode);
    map.Remap(mTextRule);
    map.Remap(mTextNum);
    map.Remap(mProgressBar);
    map.Remap(mProgressBarMask);
    map.Remap(mEnterBtn);
    map.Remap(mPlay);
}

void UINormalMenuItem::Awake() {
    engine::Handle<UINormalMenuItem> self(this);
    if (engine::Button* enter = mEnterBtn.Get())
        enter->onClick.AddListener([self] {
            if (UINormalMenuItem* item = self.Get())
                item->OnClick();
        });
}

// The ratio is scaled to the 380 wide track: 50 of 100 gives 190, while 10 of 100 gives 38 and is
// raised to 80. The early return also keeps a mode without levels from dividing by zero.
float UINormalMenuItem::ProgressBarWidth(int finished, int levelNum) {
    if (levelNum <= 0 || finished <= 0)
        return 0;
    const float width = static_cast<float>(finished) / static_cast<float>(levelNum) * 380;
    return width < 80 ? 80 : width;
}

void UINormalMenuItem::ShowState() {
    const data::DataGameModeSave* record = CurrentModeRecord(gameMode.id);
    if (!record)
        return;
    gameMode = *record;
    const bool locked = gameMode.isLock;
    if (engine::Text* rule = mTextRule.Get())
        rule->GetGameObject().SetActive(!locked);
    SetActive(mLockInfo, locked);
    SetActive(mBtnLock, locked);
    SetActive(mPlay, !locked);
    SetText(mTextTitleMode, gameMode.DisplayName());
    SetText(mTextRule, gameMode.gameDesc);
    // Virtual, so a rotate card writes its fixed price here instead of the record's text.
    SetUnlockText(gameMode);
    const int finished = FinishedLevels(gameMode);
    SetActive(mChecked, finished == static_cast<int>(gameMode.levels.size()));
    SetText(mTextNum, std::to_string(finished) + "/" + std::to_string(gameMode.levelNum));
    UIControl& control = *UIControl::gUIControl;
    // The bar follows the controller's level star figure for the mode, not the finished count
    // shown in mTextNum. In a game mode that is neither rotate nor normal it stays 0 and the bar
    // is empty.
    int counted = 0;
    if (control.gameMode == core::Define::GameMode::rotate)
        counted = control.GetRotateGameModeLevelStar(gameMode.id);
    else if (control.gameMode == core::Define::GameMode::normal)
        counted = control.GetGameModeLevelStar(gameMode.id);
    const float width = ProgressBarWidth(counted, gameMode.levelNum);
    // Bar and mask take the same width and keep their own heights.
    for (const auto* bar : {&mProgressBar, &mProgressBarMask})
        if (engine::GameObject* o = bar->Get()) {
            engine::RectTransform& rect = o->Rect();
            rect.SetSize({width, rect.Size().y});
        }
}

void UINormalMenuItem::OnClick() {
    if (!callback || gameMode.isLock)
        return;
    UIControl::gUIControl->PlayBtnClickAudio();
    callback(gameMode);
}

void UINormalMenuItem::SetUnlockText(const data::DataGameModeSave& gamemode) {
    SetText(mLockInfoText, gamemode.gameToUnLockDesc);
}

void UIBrainMenuItem::SetUnlockText(const data::DataGameModeSave&) {
    SetText(mLockInfoText, "60 To Unlock");
}

void UIBrainMenuItem::Awake() {
    // The base call connects the enter button; without it only the lock would respond.
    UINormalMenuItem::Awake();
    engine::Handle<UIBrainMenuItem> self(this);
    engine::GameObject* lock = mBtnLock.Get();
    if (auto* button = lock ? lock->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([self] {
            if (UIBrainMenuItem* item = self.Get())
                item->OnLockClick();
        });
}

void UIBrainMenuItem::OnClick() {
    // Without a callback the click goes to the base, which ignores it, so an unconnected card
    // offers nothing.
    if (callback && gameMode.isLock)
        OnLockClick();
    else
        UINormalMenuItem::OnClick();
}

void UIBrainMenuItem::OnLockClick() {
    OfferUnlock(gameMode);
}

} // namespace hex::ui
