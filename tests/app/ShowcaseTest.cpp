/*
 * Builds the showcase in a test host and checks its effects from outside. A tap on the button must
 * call the open callback whatever the sound setting, while the audio device records a play only
 * with sound on. Building the scene and running one step must also leave the default settings in
 * the preference store.
 */
#include "app/Showcase.h"

#include "data/DataSetting.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "support/TestHost.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/PrefStore.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

constexpr engine::Vector2 kPlayButton{360, 640 - 320};

// The showcase's Play button clicks (only while sound is on) and then opens the game.
TEST(Showcase, PlayClicksWhileSoundIsOnAndAlwaysOpensTheGame) {
    for (bool sound : {true, false}) {
        TestHost host;
        int opened = 0;
        app::BuildShowcase(host.GetEngine(), [&] { ++opened; });
        // Set after the scene is built, so the tap must follow the present setting and not one
        // captured while building.
        data::DataSetting::Instance()->SetGameSound(sound);
        host.StepSeconds(1.5f); // the button has popped in
        host.Tap(kPlayButton);
        EXPECT_EQ(opened, 1) << sound;
        // The cast is unchecked and relies on the test host's engine running with a
        // NullAudioDevice.
        auto& audio = static_cast<engine::NullAudioDevice&>(host.GetEngine().GetAudio());
        EXPECT_EQ(audio.Plays().size(), sound ? 1u : 0u) << sound;
    }
}

TEST(Showcase, AFirstRunStoresTheDefaultSettings) {
    TestHost host;
    app::BuildShowcase(host.GetEngine(), nullptr);
    host.Step();
    ASSERT_NE(data::DataSetting::Instance(), nullptr);
    EXPECT_EQ(host.GetEngine().GetPrefs().Get("DataSettingSave").value_or(""),
              R"({"sound":true,"music":true})");
}

} // namespace
} // namespace hex::testing
