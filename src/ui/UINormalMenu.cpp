/*
 * Runs the paged mode menu on top of UIMenu. BeforeShow tells the pager how many pages there are,
 * opens the first unfinished mode and refreshes the items; the arrow buttons then move one page at
 * a time. The current page lives only in the pager, counted from 1, and the menu reads it back for
 * each move and for the counter text.
 */
#include "ui/UINormalMenu.h"

#include "platform/engine/scene/CloneMap.h"
#include "ui/UIControl.h"
#include "ui/UIScrollControl.h"

#include <algorithm>

namespace hex::ui {

void UINormalMenu::RemapReferences(const engine::CloneMap& map) {
    UIMenu::RemapReferences(map);
    map.Remap(mLevelNum);
    map.Remap(mBtnLastItem);
    map.Remap(mBtnNextItem);
    map.Remap(mUIScrollControl);
}

void UINormalMenu::CreatItem() {
    CreatMenuItem();
    engine::Handle<UINormalMenu> self(this);
    SetBtnOnClick(mBtnLastItem.Get(), [self] {
        if (UINormalMenu* menu = self.Get())
            menu->MoveReverse();
    });
    SetBtnOnClick(mBtnNextItem.Get(), [self] {
        if (UINormalMenu* menu = self.Get())
            menu->MoveForward();
    });
}

std::optional<int> UINormalMenu::StartingPage(const std::vector<data::DataGameModeSave>& modes,
                                              const std::vector<int>& finished) {
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // A mode without an entry in finished counts as 0 done. With 25 levels each and counts of
        // 25, 25 and 7, the third mode is the first mismatch, so the result is page 3.
        const int done = i < finished.size() ? finished[i] : 0;
        if (done != modes[i].levelNum)
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::string UINormalMenu::PageCounter(int page, int total) {
    return std::to_string(page) + "/" + std::to_string(total);
}

void UINormalMenu::BeforeShow() {
    UIControl& control = *UIControl::gUIControl;
    control.MusicIsNormal();
    WriteStarNum();
    const std::vector<data::DataGameModeSave>& modes = FamilyModes();
    totalNum = static_cast<int>(modes.size());
    // The page count must reach the pager before MoveToPageIndex runs, since that clamps to the
    // pager's pageNum.
    if (UIScrollControl* pager = mUIScrollControl.Get())
        pager->setPageArray(totalNum);
    std::vector<int> finished;
    for (const data::DataGameModeSave& mode : modes)
        finished.push_back(IsRotateFamily() ? control.GetRotateGameModeLevelStar(mode.id)
                                            : control.GetGameModeLevelStar(mode.id));
    // With every mode finished there is no target, and the pager stays on the page it has.
    if (const std::optional<int> page = StartingPage(modes, finished))
        MoveToPageIndex(*page);
    UpdateItemState();
}

void UINormalMenu::MoveToPageIndex(int index) {
    UIScrollControl* pager = mUIScrollControl.Get();
    if (!pager)
        return;
    pager->horizontalMoveSpeed = 0.25f;
    // Of 25 pages, 26 becomes 25 and 0 becomes 1, so the arrows simply stop at the ends. The lower
    // bound is applied last, which gives 1 even when there are no pages.
    pager->currentPageIndex = std::max(std::min(index, pager->pageNum), 1);
    pager->MoveToTop();
    WritePageCounter();
}

void UINormalMenu::MoveForward() {
    UIControl::gUIControl->PlayBtnClickAudio();
    if (UIScrollControl* pager = mUIScrollControl.Get())
        MoveToPageIndex(pager->currentPageIndex + 1);
}

void UINormalMenu::MoveReverse() {
    UIControl::gUIControl->PlayBtnClickAudio();
    if (UIScrollControl* pager = mUIScrollControl.Get())
        MoveToPageIndex(pager->currentPageIndex - 1);
}

void UINormalMenu::WritePageCounter() {
    engine::Text* counter = mLevelNum.Get();
    const UIScrollControl* pager = mUIScrollControl.Get();
    if (!counter || !pager)
        return;
    // Written only on a change: the frame step stays free of allocation.
    if (pager->currentPageIndex == shownPage && totalNum == shownTotal)
        return;
    // Both start at -1, which no real page matches, so the first call replaces the layout's
    // placeholder.
    shownPage = pager->currentPageIndex;
    shownTotal = totalNum;
    counter->text = PageCounter(shownPage, shownTotal);
}

// Checking every frame also catches page changes the pager makes without MoveToPageIndex.
void UINormalMenu::Update() {
    UIMenu::Update();
    WritePageCounter();
}

} // namespace hex::ui
