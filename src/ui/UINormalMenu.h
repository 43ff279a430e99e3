#pragma once

#include "platform/engine/ui/Button.h"
#include "ui/UIMenu.h"

#include <optional>

namespace hex::ui {

class UIScrollControl;

// The normal family one mode per page, with a page counter, previous and next buttons and
// a progress bar per page.
class UINormalMenu : public engine::Cloneable<UINormalMenu, UIMenu> {
public:
    engine::Handle<engine::Text> mLevelNum;
    int totalNum = 0;
    engine::Handle<engine::Button> mBtnLastItem;
    engine::Handle<engine::Button> mBtnNextItem;
    engine::Handle<UIScrollControl> mUIScrollControl;

    void CreatItem() override;
    void BeforeShow() override;

    virtual void MoveToPageIndex(int index);
    virtual void MoveForward();
    virtual void MoveReverse();

    // The page to open on: the first mode, in list order, with levels still to finish (its
    // position + 1); none when every mode is finished.
    static std::optional<int> StartingPage(const std::vector<data::DataGameModeSave>& modes,
                                           const std::vector<int>& finished);
    // "3/25".
    static std::string PageCounter(int page, int total);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
    std::string ItemTemplate() const override { return "UINormalMenuItem"; }

private:
    void WritePageCounter();
    int shownPage = -1;
    int shownTotal = -1;
};

// The rotate family one mode per page.
class UIBrainMenu : public engine::Cloneable<UIBrainMenu, UINormalMenu> {
protected:
    bool IsRotateFamily() const override { return true; }
    std::string ItemTemplate() const override { return "UIBrainMenuItem"; }
};

} // namespace hex::ui
