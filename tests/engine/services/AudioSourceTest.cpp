/*
 * Checks that an audio source starts and stops its clip along with its enabled state, using the
 * null device's record of plays as evidence. Both tests rely on the TestHost engine having that
 * device, since they cast to it without a check.
 */
#include "platform/engine/services/AudioSource.h"

#include "platform/engine/backend/null/NullAudioDevice.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/scene/GameObject.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hex::testing {
namespace {

TEST(AudioSource, MusicStopsWhenDisabledAndPlaysAgainWhenEnabled) {
    TestHost host;
    auto& device = static_cast<engine::NullAudioDevice&>(host.GetEngine().GetAudio());
    std::string path = ::testing::TempDir() + "/loop.ogg";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // it's loaded. Only its existence matters here.
    std::ofstream(path) << "not decoded by the null device";
    engine::GameObject& music = host.GetScene().CreateGameObject("Music");
    // Inactive while it's set up, so enabling happens once clip, loop and playOnEnable have their
    // values. SetActive(true) then starts the first play, and enabling the component again starts
    // the second.
    music.SetActive(false);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = engine::LoadAudioClip(host.GetEngine(), path);
    source.loop = true;
    source.playOnEnable = true;
    ASSERT_TRUE(source.clip);
    music.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_TRUE(device.Plays()[1].loop);
}

TEST(AudioSource, AMissingFileGivesNoClipAndPlaysNothing) {
    TestHost host;
    auto& device = static_cast<engine::NullAudioDevice&>(host.GetEngine().GetAudio());
    auto& source = host.GetScene().CreateGameObject("S").AddComponent<engine::AudioSource>();
    source.clip = engine::LoadAudioClip(host.GetEngine(), "/nonexistent/click.mp3");
    // Play on a source without a clip does nothing and never reaches the device's record.
    source.Play();
    EXPECT_FALSE(source.clip);
    EXPECT_TRUE(device.Plays().empty());
}

} // namespace
} // namespace hex::testing
