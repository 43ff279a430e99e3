#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/dialog/UIPopup.h"

namespace hex::ui {

// The options pop-up: sound and music switches and the share for hints.
class UIOption : public engine::Cloneable<UIOption, UIPopup> {
public:
    engine::Handle<engine::Toggle> ToggleSound;
    engine::Handle<engine::Toggle> ToggleMusic;
    engine::Handle<engine::Button> FBLoginBtn;
    engine::Handle<engine::Button> FBShareBtn;
    engine::Handle<engine::GameObject> FBItem;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    // Clicks, then the standard close; it does not need to be alone.
    void DoClose() override;

    void UpdateBtnState();
    void ClickToggleSound(bool isOn);
    void ClickToggleMusic(bool isOn);
    void FBShare();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace hex::ui
