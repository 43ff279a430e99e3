#pragma once

#include "data/DataGameModeSave.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIDialog.h"

#include <string>
#include <vector>

namespace hex::ui {

class UIMenuItemFather;

// A family's mode menu: one item per mode; an unlocked one leads to its level selection.
// UIMenu lists the normal family in rows.
class UIMenu : public engine::Cloneable<UIMenu, UIDialog> {
public:
    engine::Handle<engine::Text> mStarNum;
    engine::Handle<engine::GameObject> mMenuParent;
    std::vector<engine::Handle<UIMenuItemFather>> uiMenuItemList;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    // The back key and the back button: back to the home screen.
    void DoClose() override;

    virtual void CreatMenuItem();
    virtual void SelectGameMode(data::DataGameModeSave gameMode);

    void UpdateItemState();
    void Option();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual bool IsRotateFamily() const { return false; }
    // The family's modes, in list order.
    std::vector<data::DataGameModeSave>& FamilyModes() const;
    // "Prefabs/UIMenuItem" and the like.
    virtual std::string ItemTemplate() const { return "UIMenuItem"; }
    // The family's currency line: the normal star total, or the diamonds.
    void WriteStarNum();
    void ShowFamilyLevels();
};

// The rotate family in rows; a locked row offers to unlock it for diamonds.
class UIRotateMenu : public engine::Cloneable<UIRotateMenu, UIMenu> {
protected:
    bool IsRotateFamily() const override { return true; }
    std::string ItemTemplate() const override { return "UIRotateMenuItem"; }
};

} // namespace hex::ui
