#include "ui/UIControl.h"

#include "core/DataLevelCsv.h"
#include "data/DataSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "ui/SoundManager.h"

namespace hex::ui {

UIControl::~UIControl() {
    if (gUIControl == this)
        gUIControl = nullptr;
}

void UIControl::Awake() {
    GetEngine().GetTime().SetTargetFrameRate(60);
    deviceType = core::Define::DeviceType::phone;
    gUIControl = this;
    mAlpha = 0;
    data::DataSetting::Instance();
    SoundManager::Instance();
    core::DataLevelCsv::Instance();
}

void UIControl::PlayAudio(std::string_view clipname) {
    data::DataSetting* setting = data::DataSetting::Instance();
    if (!setting || !setting->GetGameSound())
        return;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(clipname);
}

void UIControl::PlayAudioIfRunning(std::string_view clipname) {
    if (gUIControl)
        gUIControl->PlayAudio(clipname);
}

// After every other per-frame step; not clamped, so it overshoots by at most one step.
void UIControl::LateUpdate() {
    const float d = GetEngine().GetTime().DeltaTime() * 0.5f;
    if (mAlphaRise) {
        mAlpha += d;
        if (mAlpha >= 0.8f)
            mAlphaRise = false;
    } else {
        mAlpha -= d;
        if (mAlpha <= 0.35f)
            mAlphaRise = true;
    }
}

} // namespace hex::ui
