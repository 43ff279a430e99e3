#pragma once

#include "data/DataGameModeSave.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIDialog.h"

namespace hex::ui {

// An entry of a mode menu.
class UIMenuItemFather : public engine::Cloneable<UIMenuItemFather> {
public:
    virtual void ShowState() {}
};

// A row of the list menus: the mode's name, its progress or what unlocks it.
class UIMenuItem : public engine::Cloneable<UIMenuItem, UIMenuItemFather> {
public:
    engine::Handle<engine::Text> mTitleTxt;
    engine::Handle<engine::GameObject> mNormalBg;
    engine::Handle<engine::GameObject> mLockBg;
    engine::Handle<engine::GameObject> mCompleteBg;
    engine::Handle<engine::GameObject> mNormalStar;
    engine::Handle<engine::Text> mNormalTxt;
    engine::Handle<engine::Text> mNormalDescTxt;
    engine::Handle<engine::GameObject> mLockStar;
    engine::Handle<engine::GameObject> mLockLock;
    engine::Handle<engine::Text> mLockDescTxt;
    engine::Handle<engine::GameObject> mCompleteStar;
    data::DataGameModeSave gameMode;
    CallbackOf<data::DataGameModeSave> callback;

    void ShowState() override;
    virtual void OnClick();
    virtual void SetUnlockText(const data::DataGameModeSave& gamemode);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The row's button clicks OnClick.
    void Awake() override;
};

// A row of the rotate list menu; a locked mode costs 60 diamonds.
class UIRotateMenuItem : public engine::Cloneable<UIRotateMenuItem, UIMenuItem> {
public:
    void OnClick() override;
    void SetUnlockText(const data::DataGameModeSave& gamemode) override;
};

// A page of the paged menus: name, rule, finished levels, a progress bar and the enter
// button, or the lock and what unlocks it.
class UINormalMenuItem : public engine::Cloneable<UINormalMenuItem, UIMenuItemFather> {
public:
    engine::Handle<engine::GameObject> mLockInfo;
    engine::Handle<engine::Text> mLockInfoText;
    engine::Handle<engine::GameObject> mBtnLock;
    engine::Handle<engine::GameObject> mChecked;
    engine::Handle<engine::Text> mTextTitleMode;
    engine::Handle<engine::Text> mTextRule;
    engine::Handle<engine::Text> mTextNum;
    engine::Handle<engine::GameObject> mProgressBar;
    engine::Handle<engine::GameObject> mProgressBarMask;
    engine::Handle<engine::Button> mEnterBtn;
    // The Play plate, shown only while the mode is open.
    engine::Handle<engine::GameObject> mPlay;
    data::DataGameModeSave gameMode;
    CallbackOf<data::DataGameModeSave> callback;

    void ShowState() override;
    virtual void OnClick();
    virtual void SetUnlockText(const data::DataGameModeSave& gamemode);

    // The bar's width for `finished` of `levelNum` levels: 380 at most; a sliver below 80 is
    // widened to 80 so that it shows, and 0 stays 0.
    static float ProgressBarWidth(int finished, int levelNum);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

// A page of the rotate paged menu; its lock button offers to unlock the mode.
class UIBrainMenuItem : public engine::Cloneable<UIBrainMenuItem, UINormalMenuItem> {
public:
    // A locked card offers to unlock its mode wherever it is tapped, as its lock does.
    void OnClick() override;
    void SetUnlockText(const data::DataGameModeSave& gamemode) override;
    void OnLockClick();

protected:
    // Its lock button clicks OnLockClick.
    void Awake() override;
};

// The live record of the item's mode, from the family the controller plays.
data::DataGameModeSave* CurrentModeRecord(int modeId);

} // namespace hex::ui
