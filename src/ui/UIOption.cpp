/*
 * Runs the options dialog: the sound and music toggles, and sharing. A toggle's change goes to the
 * stored settings and to the controller, so it is both kept and in force at once. The listeners
 * are attached in CreatItem, while the share widgets are refreshed before each showing.
 */
#include "ui/UIOption.h"

#include "ads/AdSdk.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "platform/engine/scene/CloneMap.h"
#include "rewards/FBSdk.h"
#include "ui/UIControl.h"

namespace hex::ui {

void UIOption::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(ToggleSound);
    map.Remap(ToggleMusic);
    map.Remap(FBLoginBtn);
    map.Remap(FBShareBtn);
    map.Remap(FBItem);
}

// The handlers first, then the stored values: a value that differs from the layout's runs
// its handler once, which stores it again and applies it.
void UIOption::CreatItem() {
    engine::Handle<UIOption> self(this);
    data::DataSetting& setting = *data::DataSetting::Instance();
    if (engine::Toggle* sound = ToggleSound.Get()) {
        sound->onValueChanged.AddListener([self](bool isOn) {
            if (UIOption* option = self.Get())
                option->ClickToggleSound(isOn);
        });
        sound->SetIsOn(setting.GetGameSound());
    }
    if (engine::Toggle* music = ToggleMusic.Get()) {
        music->onValueChanged.AddListener([self](bool isOn) {
            if (UIOption* option = self.Get())
                option->ClickToggleMusic(isOn);
        });
        music->SetIsOn(setting.GetGameMusic());
    }
    SetBtnOnClick(FBShareBtn.Get(), [self] {
        if (UIOption* option = self.Get())
            option->FBShare();
    });
}

void UIOption::BeforeShow() {
    UpdateBtnState();
}

void UIOption::AfterShow() {
    UIDialog::AfterShow();
    ads::AdSdk::ShowSwitchMenuVideo();
}

void UIOption::UpdateBtnState() {
    // The login button is hidden and the share button shown whatever the user's state; only FBItem
    // depends on CanShare, which is asked again each time the dialog opens.
    if (engine::Button* login = FBLoginBtn.Get())
        login->GetGameObject().SetActive(false);
    if (engine::Button* share = FBShareBtn.Get())
        share->GetGameObject().SetActive(true);
    if (engine::GameObject* item = FBItem.Get())
        item->SetActive(data::DataGameUser::Instance()->CanShare());
}

// The new setting is applied before the click is played, so the click already follows it.
void UIOption::ClickToggleSound(bool isOn) {
    data::DataSetting::Instance()->SetGameSound(isOn);
    UIControl::gUIControl->SetGameSound(isOn);
    UIControl::gUIControl->PlayBtnClickAudio();
}

void UIOption::ClickToggleMusic(bool isOn) {
    data::DataSetting::Instance()->SetGameMusic(isOn);
    UIControl::gUIControl->SetGameMusic(isOn);
    UIControl::gUIControl->PlayBtnClickAudio();
}

void UIOption::FBShare() {
    UIControl::gUIControl->PlayBtnClickAudio();
    // Without a share service the button still clicks, but nothing is shared.
    if (rewards::FBSdk* share = rewards::FBSdk::Instance())
        share->Share();
}

// Adds the click sound, then leaves the closing itself to the base dialog; without that call the
// dialog would stay open.
void UIOption::DoClose() {
    UIControl::gUIControl->PlayBtnClickAudio();
    UIDialog::DoClose();
}

} // namespace hex::ui
