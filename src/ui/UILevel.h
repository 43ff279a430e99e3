#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/dialog/UIDialog.h"

#include <array>
#include <string>
#include <vector>

namespace hex::ui {

class UILevelItem;
class UIScrollControl;

// A mode's levels as numbered buttons, 20 to a page, on the page of the next level to play.
// UILevel serves the normal family.
class UILevel : public engine::Cloneable<UILevel, UIDialog> {
public:
    static constexpr int kPages = 5;
    static constexpr int kLevelsPerPage = 20;
    static constexpr float kPageWidth = 720;
    static constexpr float kDotStep = 30;

    std::vector<engine::Handle<UILevelItem>> uiLevelItemList;
    std::vector<engine::Handle<UILevelItem>> uiLevelItemUpdateList;
    engine::Handle<engine::GameObject> mLevels;
    engine::Handle<engine::Text> uiLevelTitle;
    engine::Handle<engine::Text> mStarNum;
    std::array<engine::Handle<engine::GameObject>, kPages> mLevelItemParentPages;
    engine::Handle<UIScrollControl> mUIScrollControl;
    std::vector<engine::Handle<engine::Toggle>> toggleArray;
    int index = 1;
    engine::Handle<engine::GameObject> mToggle;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    // The back key and the back button: back to the menu.
    void DoClose() override;

    virtual void CreatLevelItem();
    virtual void SelectGameLevel(int gamelevelid);

    void Option();
    // The page dots: the dot of page n turned on moves there.
    void MoveToPage(int page, bool isOn);

    // The page that holds the next level to play, 1-based.
    static int StartingPage(int levelNum, int finished);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
    virtual bool IsRotateFamily() const { return false; }
    virtual std::string ItemTemplate() const { return "UILevelItem"; }
};

// The rotate family's level selection; the diamonds where the normal one shows stars.
class UIRotateLevel : public engine::Cloneable<UIRotateLevel, UILevel> {
protected:
    bool IsRotateFamily() const override { return true; }
    std::string ItemTemplate() const override { return "UIBrainLevelItem"; }
};

// One level's button: its number, or a lock, a gift or the finished mark.
class UILevelItem : public engine::Cloneable<UILevelItem> {
public:
    engine::Handle<engine::Text> mTextLevelNum;
    engine::Handle<engine::GameObject> mLevelLock;
    engine::Handle<engine::GameObject> mLevelComplete;
    engine::Handle<engine::GameObject> mLevelGiftIcon;
    engine::Handle<engine::GameObject> mLevelLockIcon;
    int gameLevelId = 0;
    CallbackOf<int> callback;

    void ShowState();
    // A locked level does nothing and plays nothing.
    virtual void OnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The item's button clicks OnClick.
    void Awake() override;
    virtual bool IsRotateFamily() const { return false; }
};

class UIRotateLevelItem : public engine::Cloneable<UIRotateLevelItem, UILevelItem> {
protected:
    bool IsRotateFamily() const override { return true; }
};

} // namespace hex::ui
