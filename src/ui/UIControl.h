#pragma once

#include "data/Define.h"
#include "data/DataGameModeSave.h"
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace hex::ui {

// The scene's root component: it holds the current selection (family, mode, level, daily
// level), gates the sound effects by the stored setting and pulses the blink value of the
// hint highlights. Every other part reaches it through gUIControl.
class UIControl : public engine::Cloneable<UIControl> {
public:
    // The running controller, set when it is created.
    static inline UIControl* gUIControl = nullptr;

    data::DataGameModeSave mPresentMode;
    int mPresentLevelId = 1;
    core::Define::GameMode gameMode = core::Define::GameMode::normal;
    data::DataGameLevelSave mDailyLevel;
    bool mAlphaRise = true;
    float mAlpha = 0;
    core::Define::DeviceType deviceType = core::Define::DeviceType::phone;

    UIControl() = default;
    UIControl(const UIControl&) = default;
    ~UIControl() override;

    // Plays the sound of that name (a file name without extension) when sound is on.
    void PlayAudio(std::string_view clipname);
    void PlayBtnClickAudio() { PlayAudio("btn_click"); }
    // PlayAudio of the running controller; silent when there is none (a screen on its own).
    static void PlayAudioIfRunning(std::string_view clipname);

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace hex::ui
