#pragma once

#include "data/Define.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "ui/dialog/UIDialog.h"

#include <vector>

namespace hex::ui {

class UIControl;

// The first screen and the hub: Play, Daily and Rotate lead to the families, the options,
// a video and a share for hints. Each showing runs the day's work once a day (login streak,
// daily levels) and opens the rotate family at 30 stars.
class UIHome : public engine::Cloneable<UIHome, UIDialog> {
public:
    engine::Handle<engine::GameObject> mDailyFreeHints;
    engine::Handle<engine::GameObject> mLockIcon;
    engine::Handle<engine::Button> mFreeHint;
    engine::Handle<engine::Button> mDailyHint;
    engine::Handle<engine::Button> mPlay;
    engine::Handle<engine::Button> mDaily;
    engine::Handle<engine::Button> mRotate;
    engine::Handle<engine::Button> mOption;
    // Play, Daily, Rotate, Options and the back key act only while it is set.
    bool mCanClick = true;
    std::vector<engine::Handle<engine::TweenAnimation>> mLockAnim;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    // The back key: the quit flow.
    void DoClose() override;

    void Play();
    void DailyTask();
    void RotateMode();
    void Option();
    void WatchAds();
    void FBShare();
    void UpdateFreeHints();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Play and Daily: close, then `show` the family's first screen with this screen behind
    // it; or, with the redirect switch on, the redirect address instead.
    void OpenFamily(core::Define::GameMode family,
                    void (UIControl::*show)(bool playAni, UIDialog* last, Callback callback));
    void UnlockRotateFamily();
};

} // namespace hex::ui
