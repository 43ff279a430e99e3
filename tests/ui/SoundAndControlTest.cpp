/*
 * Plays sounds through a UIControl in a headless host and reads back what the null audio device
 * recorded, then times the control's alpha blink frame by frame. Sound requests go from the
 * control to the shared SoundManager and on to the device, so the sound tests step the host or
 * inspect the plays after asking. The fixture gives each test a new host and control, while the
 * sound setting and the sound manager are reached through singletons.
 */
#include "data/DataSetting.h"
#include "data/Singleton.h"
#include "platform/device/Device.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "ui/SoundManager.h"
#include "ui/UIControl.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace hex::ui {
namespace {

// A controller in the headless host, over an in-memory save store.
class ControlTest : public ::testing::Test {
protected:
    ControlTest() {
        host = std::make_unique<testing::TestHost>();
        control = &host->GetScene()
                       .CreateGameObject("UIControl", nullptr, false)
                       .AddComponent<UIControl>();
    }
    engine::NullAudioDevice& Audio() {
        // The reference cast throws std::bad_cast if the host runs another audio backend, so a
        // wrong setup fails here and not in a later expectation.
        return dynamic_cast<engine::NullAudioDevice&>(host->GetEngine().GetAudio());
    }

    // Owns the engine and scene that hold the control, so `control` is valid as long as this is.
    std::unique_ptr<testing::TestHost> host;
    UIControl* control = nullptr;
};

TEST_F(ControlTest, Sound_TwoInOneFramePlayOnTwoSources) {
    host->Step();
    control->PlayAudio("g_blockdown");
    control->PlayBtnClickAudio();
    host->Step(3);
    ASSERT_EQ(Audio().Plays().size(), 2u);
    EXPECT_EQ(Audio().Plays()[0].clip.filename(), "g_blockdown.mp3");
    EXPECT_EQ(Audio().Plays()[1].clip.filename(), "btn_click.mp3");
    // Two requests with no frame between them need two sources; a shared source would let the
    // second sound replace the first, and the handles would match.
    EXPECT_EQ(SoundManager::Instance()->sourceList.size(), 2u);
    EXPECT_NE(Audio().Plays()[0].handle, Audio().Plays()[1].handle);
}

TEST_F(ControlTest, Sound_SilentWhileTheSettingIsOff) {
    data::DataSetting::Instance()->SetGameSound(false);
    control->PlayBtnClickAudio();
    host->Step(3);
    EXPECT_TRUE(Audio().Plays().empty());
    // Turned on again before the second request. The single play expected below also shows that
    // the request made while the setting was off is dropped, not kept for later.
    data::DataSetting::Instance()->SetGameSound(true);
    control->PlayAudio("se_blockani");
    host->Step(3);
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_EQ(Audio().Plays()[0].clip.filename(), "se_blockani.wav");
}

TEST_F(ControlTest, Sound_OnAndroidEachSoundHasItsPreparedPlayer) {
    testing::TempFolder folder;
    device::DeviceSettings settings;
    settings.kind = device::DeviceKind::AndroidSim;
    settings.dataFolder = folder.Path();
    device::DeviceHost deviceHost;
    // The simulated device plays through the engine's own audio device, so its prepared players
    // show up in the same Plays() list.
    deviceHost.audio = [this] { return &host->GetEngine().GetAudio(); };
    device::Device device(settings, deviceHost);
    host->GetEngine().GetApplication().SetPlatform(engine::Platform::Android);
    host->Step();
    SoundManager& sounds = *SoundManager::Instance();
    EXPECT_EQ(sounds.cachedAudios.size(), 13u);
    control->PlayAudio("g_hints");
    // An unknown name adds no play, so the count below stays at the one from g_hints.
    control->PlayAudio("no_such_sound");
    // Prepared: it starts at once, without a load or an engine audio source.
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_EQ(Audio().Plays()[0].clip.filename(), "g_hints.mp3");
    EXPECT_TRUE(sounds.sourceList.empty());
}

// 0 rising by half the frame time to 0.8 (1.6 s), then falling to 0.35 (0.9 s more).
TEST_F(ControlTest, Blink_RisesToPoint8ThenFallsToPoint35) {
    EXPECT_EQ(UIControl::gUIControl, control);
    EXPECT_EQ(control->mAlpha, 0);
    float highest = 0;
    int framesRising = 0;
    while (control->mAlphaRise) {
        host->Step();
        ++framesRising;
        highest = std::max(highest, control->mAlpha);
    }
    // A frame adds 0.5 / 60, so 0.8 takes 96 frames, or 1.6 s, give or take one frame.
    EXPECT_NEAR(framesRising / 60.0f, 1.6f, 1.0f / 60);
    EXPECT_GE(highest, 0.8f);
    // The rise may pass 0.8 by less than one step of 0.5 / 60; the 1e-4 absorbs float rounding.
    EXPECT_LT(highest, 0.8f + 0.5f / 60 + 1e-4f);
    int framesFalling = 0;
    while (!control->mAlphaRise) {
        host->Step();
        ++framesFalling;
    }
    // The overshoot above 0.8 adds a frame or two.
    EXPECT_NEAR(framesFalling / 60.0f, 0.9f, 3.0f / 60);
}

} // namespace
} // namespace hex::ui
