/*
 * Lists the modes of one family and leads to the level selection of the chosen one. CreatItem
 * makes one item per mode, each with a callback to SelectGameMode; BeforeShow refreshes the count
 * and the items' state at each showing. The virtual IsRotateFamily picks the mode list, the
 * currency and the next screen, so one class serves both families.
 */
#include "ui/UIMenu.h"

#include "ads/AdSdk.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/scene/CloneMap.h"
#include "ui/UIControl.h"
#include "ui/UIMenuItem.h"

namespace hex::ui {

void UIMenu::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mStarNum);
    map.Remap(mMenuParent);
    for (auto& item : uiMenuItemList)
        map.Remap(item);
}

void UIMenu::CreatItem() {
    CreatMenuItem();
}

std::vector<data::DataGameModeSave>& UIMenu::FamilyModes() const {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    return IsRotateFamily() ? progress.GetRotateDataGameModeList() : progress.GetDataGameModeList();
}

void UIMenu::CreatMenuItem() {
    engine::GameObject* parent = mMenuParent.Get();
    if (!parent)
        return;
    engine::Handle<UIMenu> self(this);
    for (const data::DataGameModeSave& mode : FamilyModes()) {
        engine::GameObject* object = InstantiateItem(parent->GetTransform(), ItemTemplate());
        UIMenuItemFather* item = object ? object->GetComponent<UIMenuItemFather>() : nullptr;
        if (!item)
            continue;
        object->SetName(ItemTemplate() + std::to_string(mode.id));
        // The item calls this with its mode; by then the menu may be gone, which the handle
        // reveals.
        const auto select = [self](data::DataGameModeSave chosen) {
            if (UIMenu* menu = self.Get())
                menu->SelectGameMode(std::move(chosen));
        };
        // Rows and pages each have their own gameMode and callback, not shared through
        // UIMenuItemFather, hence the casts. An item of another kind is still listed and refreshed
        // but gets neither.
        if (auto* row = dynamic_cast<UIMenuItem*>(item)) {
            row->gameMode = mode;
            row->callback = select;
        } else if (auto* page = dynamic_cast<UINormalMenuItem*>(item)) {
            page->gameMode = mode;
            page->callback = select;
        }
        uiMenuItemList.push_back(item);
    }
}

void UIMenu::UpdateItemState() {
    for (const auto& handle : uiMenuItemList)
        if (UIMenuItemFather* item = handle.Get())
            item->ShowState();
}

void UIMenu::WriteStarNum() {
    engine::Text* text = mStarNum.Get();
    if (!text)
        return;
    text->text =
        std::to_string(IsRotateFamily() ? data::DataGameUser::Instance()->GetDataCoin().kindOne
                                        : UIControl::gUIControl->GetPresentStar());
}

void UIMenu::BeforeShow() {
    UIControl::gUIControl->MusicIsNormal();
    WriteStarNum();
    UpdateItemState();
}

void UIMenu::AfterShow() {
    UIDialog::AfterShow();
    ads::AdSdk::ShowSwitchMenuVideo();
}

void UIMenu::SelectGameMode(data::DataGameModeSave gameMode) {
    engine::Handle<UIMenu> self(this);
    // The mode is moved into the callback, so it outlives this call and does not depend on the
    // item that sent it.
    Close(true, false, [self, mode = std::move(gameMode)] {
        UIMenu* menu = self.Get();
        UIControl& control = *UIControl::gUIControl;
        // Must come before the level screen is shown, because UILevel::BeforeShow reads its title,
        // level count and id from mPresentMode.
        control.mPresentMode = mode;
        if (menu && menu->IsRotateFamily())
            control.ShowRotateLevel(true, menu, nullptr);
        else
            control.ShowLevel(true, menu, nullptr);
    });
}

void UIMenu::Option() {
    UIControl::gUIControl->ShowOption(true, nullptr, nullptr);
}

void UIMenu::DoClose() {
    // With another dialog on top the back key is ignored and makes no sound.
    if (!IsOnlyActiveDialog())
        return;
    UIControl::gUIControl->PlayBtnClickAudio();
    Close(true, true, nullptr);
}

} // namespace hex::ui
