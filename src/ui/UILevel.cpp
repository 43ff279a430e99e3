/*
 * Shows the levels of the selected mode as pages of buttons, with a row of dots for the pages, and
 * starts the level that is clicked. CreatItem builds the items for the largest mode once; each
 * showing then fits the pages to UIControl's mPresentMode and refreshes the item states, the
 * starting page first and the rest in AfterShow. A click runs from UILevelItem::OnClick through
 * the item's callback to SelectGameLevel, which stores the level and opens the game. Family and
 * mode must therefore be set in UIControl before this screen is shown.
 */
#include "ui/UILevel.h"

#include "ads/AdSdk.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/ui/Button.h"
#include "ui/UIControl.h"
#include "ui/UIScrollControl.h"

#include <algorithm>

namespace hex::ui {

namespace {

// An empty handle is skipped, so an item may lack some of its icons.
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(on);
}

} // namespace

void UILevel::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    for (auto& item : uiLevelItemList)
        map.Remap(item);
    map.Remap(mLevels);
    map.Remap(uiLevelTitle);
    map.Remap(mStarNum);
    for (auto& page : mLevelItemParentPages)
        map.Remap(page);
    map.Remap(mUIScrollControl);
    for (auto& dot : toggleArray)
        map.Remap(dot);
    map.Remap(mToggle);
}

void UILevel::CreatItem() {
    CreatLevelItem();
    engine::Handle<UILevel> self(this);
    // Dots count from 0 and pages from 1, so dot 0 asks for page 1. The listener runs for
    // switching off as well; MoveToPage ignores that case.
    for (std::size_t i = 0; i < toggleArray.size(); ++i)
        if (engine::Toggle* dot = toggleArray[i].Get())
            dot->onValueChanged.AddListener([self, page = static_cast<int>(i) + 1](bool isOn) {
                if (UILevel* level = self.Get())
                    level->MoveToPage(page, isOn);
            });
}

// Appends to uiLevelItemList, so it may run only once per screen. BeforeShow looks up level id at
// position id - 1, which holds as long as no item is skipped here.
void UILevel::CreatLevelItem() {
    engine::Handle<UILevel> self(this);
    for (int id = 1; id <= kPages * kLevelsPerPage; ++id) {
        // With 20 levels to a page, for example, ids 1 to 20 give index 0 and id 21 gives index 1.
        // The list needs an entry for each of the kPages pages.
        engine::GameObject* page = mLevelItemParentPages[(id - 1) / kLevelsPerPage].Get();
        engine::GameObject* object =
            page ? InstantiateItem(page->GetTransform(), ItemTemplate()) : nullptr;
        UILevelItem* item = object ? object->GetComponent<UILevelItem>() : nullptr;
        if (!item)
            continue;
        object->SetName(ItemTemplate() + std::to_string(id));
        item->gameLevelId = id;
        item->callback = [self](int levelId) {
            if (UILevel* level = self.Get())
                level->SelectGameLevel(levelId);
        };
        uiLevelItemList.push_back(item);
    }
}

int UILevel::StartingPage(int levelNum, int finished) {
    // The page of the first unfinished level, rounded up. With 20 to a page and 100 levels, 20
    // finished give level 21 and (21 + 19) / 20 = page 2; all 100 finished stay at level 100 on
    // page 5. A mode without levels still gives page 1.
    const int next = std::min(levelNum, finished + 1);
    return std::max(1, (next + kLevelsPerPage - 1) / kLevelsPerPage);
}

void UILevel::BeforeShow() {
    UIControl& control = *UIControl::gUIControl;
    control.MusicIsNormal();
    const data::DataGameModeSave& mode = control.mPresentMode;
    if (engine::Text* title = uiLevelTitle.Get())
        title->text = mode.DisplayName();
    // The rotate family shows the player's coin count of kindOne here, the others the star sum.
    if (engine::Text* stars = mStarNum.Get())
        stars->text =
            std::to_string(IsRotateFamily() ? data::DataGameUser::Instance()->GetDataCoin().kindOne
                                            : control.GetPresentStar());
    // This one count sets the width of the strip, the number of dots shown and the pager's pages,
    // so the three stay in step.
    const int pages = mode.levelNum / kLevelsPerPage;
    if (engine::GameObject* levels = mLevels.Get())
        levels->Rect().sizeDelta = {static_cast<float>(pages) * kPageWidth, 0};
    for (std::size_t i = 0; i < toggleArray.size(); ++i)
        if (engine::Toggle* dot = toggleArray[i].Get())
            dot->GetGameObject().SetActive(static_cast<int>(i) < pages);
    // The row shifts by one kDotStep for each hidden dot: 5 dots and 3 pages give 2 steps. The
    // size is cast to int first so that the subtraction is signed.
    if (engine::GameObject* dots = mToggle.Get())
        dots->Rect().anchoredPosition = {
            static_cast<float>(static_cast<int>(toggleArray.size()) - pages) * kDotStep, 0};
    UIScrollControl* pager = mUIScrollControl.Get();
    if (pager)
        pager->setPageArray(pages);

    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    const std::vector<int>& list = IsRotateFamily() ? progress.GetRotateDataGameModeProgressList()
                                                    : progress.GetDataGameModeProgressList();
    // Mode ids start at 1. An id of 0 wraps to a huge index, fails the range test and counts as
    // nothing finished.
    const auto modeIndex = static_cast<std::size_t>(mode.id - 1);
    const int finished = modeIndex < list.size() ? list[modeIndex] : 0;
    const int start = StartingPage(mode.levelNum, finished);
    // Only the starting page is refreshed before the screen appears. The items done are noted so
    // that AfterShow can leave them out; with 20 to a page, page 2 covers positions 20 to 39,
    // which are levels 21 to 40.
    uiLevelItemUpdateList.clear();
    for (int i = (start - 1) * kLevelsPerPage;
         i < start * kLevelsPerPage && i < static_cast<int>(uiLevelItemList.size()); ++i)
        if (UILevelItem* item = uiLevelItemList[static_cast<std::size_t>(i)].Get()) {
            item->ShowState();
            uiLevelItemUpdateList.push_back(item);
        }
    if (pager) {
        pager->horizontalMoveSpeed = 0.25f;
        // The upper bound is raised to at least 1 because std::clamp requires its bounds in order,
        // even when the pager has no pages.
        pager->currentPageIndex = std::clamp(start, 1, std::max(pager->pageNum, 1));
        pager->MoveToTop();
    }
}

void UILevel::AfterShow() {
    UIDialog::AfterShow();
    for (const auto& handle : uiLevelItemList) {
        UILevelItem* item = handle.Get();
        // Items outside the starting page may show the state of an earlier mode until this pass.
        if (item && std::find(uiLevelItemUpdateList.begin(), uiLevelItemUpdateList.end(), handle) ==
                        uiLevelItemUpdateList.end())
            item->ShowState();
    }
    ads::AdSdk::Instance()->ShowSwitchMenuVideo();
}

void UILevel::SelectGameLevel(int gamelevelid) {
    engine::Handle<UILevel> self(this);
    Close(true, false, [self, gamelevelid] {
        UIControl& control = *UIControl::gUIControl;
        // The level is stored just before ShowGame, once the close callback runs. A screen
        // destroyed by then is passed on as null.
        control.mPresentLevelId = gamelevelid;
        control.ShowGame(true, self.Get(), nullptr);
    });
}

void UILevel::Option() {
    UIControl::gUIControl->ShowOption(true, nullptr, nullptr);
}

void UILevel::MoveToPage(int page, bool isOn) {
    UIScrollControl* pager = mUIScrollControl.Get();
    if (!isOn || !pager)
        return;
    index = page;
    pager->horizontalMoveSpeed = 0.25f;
    // Page 1 is valid whatever pageNum says; other pages are limited to the pages the pager has.
    pager->currentPageIndex = page == 1 ? 1 : std::max(1, std::min(page, pager->pageNum));
    pager->MoveToTop();
}

void UILevel::Update() {
    UIDialog::Update();
    const UIScrollControl* pager = mUIScrollControl.Get();
    if (!pager)
        return;
    // Only the current page's dot is lit.
    const auto current = static_cast<std::size_t>(pager->currentPageIndex - 1);
    // Runs each frame, so the dots follow a swipe as well as a click. Switching on notifies
    // MoveToPage, which heads for the page that is already current; switching off is silent. A
    // click that turns the current dot off is undone here.
    for (std::size_t i = 0; i < toggleArray.size(); ++i)
        if (engine::Toggle* dot = toggleArray[i].Get(); dot && dot->IsOn() != (i == current)) {
            if (i == current)
                dot->SetIsOn(true);
            else
                dot->SetIsOnWithoutNotify(false);
        }
    index = pager->currentPageIndex;
}

void UILevel::DoClose() {
    // Back does nothing while another dialog is active over the list.
    if (!IsOnlyActiveDialog())
        return;
    UIControl::gUIControl->PlayBtnClickAudio();
    Close(true, true, nullptr);
}

void UILevelItem::RemapReferences(const engine::CloneMap& map) {
    // Only the handles into the item's own objects are listed; gameLevelId and callback are set by
    // CreatLevelItem on each new item.
    map.Remap(mTextLevelNum);
    map.Remap(mLevelLock);
    map.Remap(mLevelComplete);
    map.Remap(mLevelGiftIcon);
    map.Remap(mLevelLockIcon);
}

namespace {

// The record belongs to the mode selected in UIControl at the time of the call, not to one stored
// in the item. Both callers accept a null result.
const data::DataGameLevelSave* LevelRecord(bool rotate, int levelId) {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    const int modeId = UIControl::gUIControl->mPresentMode.id;
    return rotate ? progress.GetRotateGameLevelData(modeId, levelId)
                  : progress.GetGameLevelData(modeId, levelId);
}

} // namespace

void UILevelItem::ShowState() {
    const data::DataGameLevelSave* level =
        LevelRecord(UIControl::gUIControl->gameMode == core::Define::GameMode::rotate, gameLevelId);
    // Without a record the item keeps its previous look.
    if (!level)
        return;
    // The number is written anew each time because the gift case below clears it; once level 10 is
    // finished, its number has to come back.
    if (engine::Text* number = mTextLevelNum.Get())
        number->text = std::to_string(gameLevelId);
    // The icon starts hidden and only the open and locked cases turn it on, so a finished gift
    // level shows none.
    SetActive(mLevelGiftIcon, false);
    // Levels 10, 20, 30 and so on carry a gift.
    const bool gift = gameLevelId % 10 == 0;
    switch (level->levelState) {
    case data::LevelState::isFinish:
        SetActive(mLevelLock, false);
        SetActive(mLevelComplete, true);
        break;
    case data::LevelState::unLock:
        SetActive(mLevelLock, false);
        SetActive(mLevelComplete, false);
        if (gift) {
            SetActive(mLevelGiftIcon, true);
            if (engine::Text* number = mTextLevelNum.Get())
                number->text.clear();
        }
        break;
    case data::LevelState::isLock:
        SetActive(mLevelLock, true);
        SetActive(mLevelComplete, false);
        // On a locked gift level the gift takes the place of the lock icon, while the mLevelLock
        // object stays on.
        if (gift) {
            SetActive(mLevelGiftIcon, true);
            SetActive(mLevelLockIcon, false);
        }
        break;
    }
    // The number under a gift icon is not drawn, so a fade does not show it through the icon.
    const engine::GameObject* icon = mLevelGiftIcon.Get();
    // ActiveSelf is the icon's own switch, so the result does not depend on whether a parent is
    // hidden. An item without a gift icon shows its number.
    if (engine::Text* number = mTextLevelNum.Get())
        number->GetGameObject().SetActive(!icon || !icon->ActiveSelf());
}

void UILevelItem::Awake() {
    engine::Handle<UILevelItem> self(this);
    if (auto* button = GetGameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (UILevelItem* item = self.Get())
                item->OnClick();
        });
}

void UILevelItem::OnClick() {
    // The record is read again at the click, so the current state decides, not the one last drawn.
    // A locked level gives no sound and no callback.
    const data::DataGameLevelSave* level = LevelRecord(IsRotateFamily(), gameLevelId);
    if (!level || level->levelState == data::LevelState::isLock)
        return;
    UIControl::gUIControl->PlayBtnClickAudio();
    if (callback)
        callback(gameLevelId);
}

} // namespace hex::ui
