/*
 * Checks two audio devices behind one interface: a silent one that only keeps a record and a
 * clock, and one that plays through SDL. Both follow the same path: LoadClip turns a file into a
 * clip id, Play turns the id into a handle for that one play, and the handle is then used to ask
 * about, change or stop it. The silent device moves only when Update is called, so its tests pass
 * time by hand and are exact. The SDL tests run in real time, so they sleep or poll, and they skip
 * where no output can be opened.
 */
#include "engine/services/ServicesTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "platform/engine/services/Log.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace hex::engine {
namespace {

using testing::MakeWav;
using testing::TempFolder;
using testing::WriteFile;

TEST(NullAudioDevice, WavSecondsReadsTheHeader) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
        std::optional<double> seconds;
    };
    // A length is expected only where the header can be read to its end. A plain WAV header is 44
    // bytes, so the file cut to 30 stops before any samples. Failure is an empty optional, not a
    // length of zero.
    const Case cases[] = {
        {"mono.wav", MakeWav(0.5, 22050, 1), 0.5},
        {"stereo.wav", MakeWav(1.25, 44100, 2), 1.25},
        {"list.wav", MakeWav(0.75, 8000, 1, true), 0.75},
        {"click.mp3", "ID3\3\0\0\0\0\0\0", std::nullopt},
        {"cut.wav", MakeWav(0.5, 22050, 1).substr(0, 30), std::nullopt},
        {"empty.wav", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / c.name, c.content);
        std::optional<double> seconds = NullAudioDevice::WavSeconds(folder / c.name);
        // This has to stop the test on a mismatch, since the expected optional is dereferenced
        // below.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (seconds) {
            EXPECT_DOUBLE_EQ(*seconds, *c.seconds);
        }
    }
}

TEST(NullAudioDevice, RecordsEveryPlay) {
    TempFolder folder;
    WriteFile(folder / "Sound/click.wav", MakeWav(0.1, 8000, 1));
    // The text is no MP3 at all: loading needs the file to exist, not to be playable.
    WriteFile(folder / "Music/bg.mp3", "not decoded here");
    NullAudioDevice audio;
    AudioClipId click = audio.LoadClip(folder / "Sound/click.wav");
    AudioClipId music = audio.LoadClip(folder / "Music/bg.mp3");
    EXPECT_NE(click, kNoClip);
    EXPECT_NE(music, click);
    // Loading the same path again gives the id already handed out, so callers need not cache it.
    EXPECT_EQ(audio.LoadClip(folder / "Sound/click.wav"), click);

    PlayHandle first = audio.Play(click, false);
    PlayHandle second = audio.Play(click, false);
    PlayHandle loop = audio.Play(music, true);
    // A handle names one play, not the clip, so two plays of the same sound can be told apart.
    EXPECT_NE(first, second);

    ASSERT_EQ(audio.Plays().size(), 3u);
    // The record holds the file's path rather than its id, which lets a test name the sound it
    // expects.
    EXPECT_EQ(audio.Plays()[0].clip, folder / "Sound/click.wav");
    EXPECT_FALSE(audio.Plays()[0].loop);
    EXPECT_EQ(audio.Plays()[1].handle, second);
    EXPECT_EQ(audio.Plays()[2].clip, folder / "Music/bg.mp3");
    EXPECT_TRUE(audio.Plays()[2].loop);
    EXPECT_EQ(audio.Plays()[2].handle, loop);

    audio.ClearPlays();
    EXPECT_TRUE(audio.Plays().empty());
}

TEST(NullAudioDevice, MissingFileGivesNoClip) {
    TempFolder folder;
    LogCapture log;
    NullAudioDevice audio;
    EXPECT_EQ(audio.LoadClip(folder / "Sound/none.wav"), kNoClip);
    // A failed load can be passed straight on: Play answers kNoPlay and records nothing. 77 is an
    // id that was never given out and is treated the same way.
    EXPECT_EQ(audio.Play(kNoClip, false), kNoPlay);
    EXPECT_EQ(audio.Play(77, false), kNoPlay);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "none.wav"));
}

TEST(NullAudioDevice, WavPlaysForItsLengthOthersUntilStopped) {
    TempFolder folder;
    WriteFile(folder / "short.wav", MakeWav(0.5, 8000, 1));
    // These four bytes give no length the device can read, so the play counts as endless.
    WriteFile(folder / "long.ogg", "OggS");
    NullAudioDevice audio;
    PlayHandle shortPlay = audio.Play(audio.LoadClip(folder / "short.wav"), false);
    PlayHandle unknown = audio.Play(audio.LoadClip(folder / "long.ogg"), false);
    PlayHandle looped = audio.Play(audio.LoadClip(folder / "short.wav"), true);

    audio.Update(0.3f);
    EXPECT_TRUE(audio.IsPlaying(shortPlay));
    // 0.3 + 0.3 = 0.6 s is past the clip's 0.5 s. The looped play of the same clip goes on.
    audio.Update(0.3f);
    EXPECT_FALSE(audio.IsPlaying(shortPlay));
    EXPECT_TRUE(audio.IsPlaying(unknown));
    EXPECT_TRUE(audio.IsPlaying(looped));

    // Ten more seconds: neither an unknown length nor a loop runs out by itself.
    for (int i = 0; i < 100; ++i)
        audio.Update(0.1f);
    EXPECT_TRUE(audio.IsPlaying(unknown));
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(unknown);
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(unknown));
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_FALSE(audio.IsPlaying(kNoPlay));
}

// The game's sounds are MP3: a one-shot ends after its length, so a long headless run does
// not pile up voices that every play and every IsPlaying has to look through.
TEST(NullAudioDevice, Mp3LengthFromItsFirstFrame) {
    TempFolder folder;
    // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, stereo: 16000 bytes are one second.
    std::string cbr = "\xff\xfb\x90\x00";
    // The literal ends at its zero byte, so cbr holds three bytes so far. The padding supplies the
    // fourth header byte as well as the rest: 128000 bits a second are 16000 bytes.
    cbr.resize(16000, '\0');
    // The same with an ID3v2 tag of 6 bytes in front (the length leaves the tag out).
    std::string tagged = std::string("ID3\3\0\0\0\0\0\6", 10) + "abcdef" + cbr;
    // A mono Info frame counting 4 frames of 1152 samples at 44.1 kHz (as the game's clicks).
    std::string info = "\xff\xfb\x80\xc4";
    // In a mono frame 17 bytes of side information follow the 4-byte header, so the Info mark has
    // to start at offset 21 to be found.
    info.resize(4 + 17, '\0');
    // The length is given because the literal contains zeros. After the mark come 4 bytes of flags
    // and the frame count, 4, with its highest byte first.
    info += std::string("Info\0\0\0\x0f\0\0\0\x04", 12);
    info.resize(1828, '\0');
    // The Info file's length comes from its frame count, 4 * 1152 / 44100, about 0.104 s, and not
    // from its size. The last two have no Layer III frame at the start and so give no length.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<double> seconds;
    } cases[] = {{"cbr.mp3", cbr, 1.0},
                 {"tagged.mp3", tagged, 1.0},
                 {"info.mp3", info, 4 * 1152 / 44100.0},
                 {"layer2.mp3", std::string("\xff\xfd\x90\x00", 4), std::nullopt},
                 {"text.mp3", "not decoded here", std::nullopt}};
    for (const auto& c : cases) {
        WriteFile(folder / c.name, c.bytes);
        const auto seconds = NullAudioDevice::Mp3Seconds(folder / c.name);
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
        if (seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-3) << c.name;
        }
    }

    NullAudioDevice audio;
    const PlayHandle play = audio.Play(audio.LoadClip(folder / "cbr.mp3"), false);
    // The file is one second long: still playing at 0.9 s, over at 1.1 s.
    audio.Update(0.9f);
    EXPECT_TRUE(audio.IsPlaying(play));
    audio.Update(0.2f);
    EXPECT_FALSE(audio.IsPlaying(play));
}

TEST(NullAudioDevice, AnUnclearedRecordKeepsTheLatestPlaysOnly) {
    TempFolder folder;
    WriteFile(folder / "click.wav", MakeWav(0.01, 8000, 1));
    NullAudioDevice audio;
    const AudioClipId click = audio.LoadClip(folder / "click.wav");
    PlayHandle last = kNoPlay;
    // Five times the limit is enough to make the record drop old entries more than once.
    for (std::size_t i = 0; i < NullAudioDevice::kPlaysKept * 5; ++i) {
        last = audio.Play(click, false);
        // Longer than the 0.01 s clip, so each play is over before the next begins and only the
        // record can grow.
        audio.Update(0.02f);
    }
    // The size may swing between one and two times kPlaysKept, so old entries can be dropped in
    // batches instead of at each play.
    EXPECT_LE(audio.Plays().size(), NullAudioDevice::kPlaysKept * 2);
    EXPECT_GE(audio.Plays().size(), NullAudioDevice::kPlaysKept);
    EXPECT_EQ(audio.Plays().back().handle, last);
}

TEST(NullAudioDevice, APausedApplicationHoldsEverySoundLostFocusOnlyTheMusic) {
    TempFolder folder;
    WriteFile(folder / "short.wav", MakeWav(0.5, 8000, 1));
    Engine engine;
    // The cast to a reference throws if a plain Engine holds another kind of device, which fails
    // the test at once.
    auto& audio = dynamic_cast<NullAudioDevice&>(engine.GetAudio());
    PlayHandle play = audio.Play(audio.LoadClip(folder / "short.wav"), false);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(audio.Paused());
    EXPECT_TRUE(audio.MusicPaused());
    // Twice the clip's length goes by while paused, yet none of it counts against the play. The
    // same step after the resume ends it.
    audio.Update(1);
    EXPECT_TRUE(audio.IsPlaying(play)) << "a held sound waits";
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(audio.MusicPaused());
    audio.Update(1);
    EXPECT_FALSE(audio.IsPlaying(play));

    // Holding the music alone leaves the general pause untouched, while pausing the application
    // sets both.
    audio.SetMusicPaused(true);
    EXPECT_TRUE(audio.MusicPaused());
    EXPECT_FALSE(audio.Paused());
}

TEST(NullAudioDevice, ANewLoopEndsThePreviousOne) {
    TempFolder folder;
    WriteFile(folder / "a.mp3", "a");
    WriteFile(folder / "b.mp3", "b");
    NullAudioDevice audio;
    PlayHandle first = audio.Play(audio.LoadClip(folder / "a.mp3"), true);
    // A one-shot of the clip that is looped next: the loop rule goes by how a sound is played, not
    // by which clip it is. Neither file has a readable length, so no play here ends by running
    // out.
    PlayHandle effect = audio.Play(audio.LoadClip(folder / "b.mp3"), false);
    PlayHandle second = audio.Play(audio.LoadClip(folder / "b.mp3"), true);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(effect));
    EXPECT_TRUE(audio.IsPlaying(second));
}

TEST(NullAudioDevice, VolumeIsKeptPerPlayAndClamped) {
    TempFolder folder;
    WriteFile(folder / "a.mp3", "a");
    NullAudioDevice audio;
    AudioClipId clip = audio.LoadClip(folder / "a.mp3");
    PlayHandle quiet = audio.Play(clip, false);
    PlayHandle loud = audio.Play(clip, false);
    audio.SetVolume(quiet, 0.25f);
    // Above the range, so it is kept as 1. The quiet play of the same clip keeps its own 0.25.
    audio.SetVolume(loud, 3.0f);
    EXPECT_EQ(audio.Volume(quiet), 0.25f);
    EXPECT_EQ(audio.Volume(loud), 1.0f);
    audio.Stop(quiet);
    // A play that has ended has no volume, which differs from a volume of 0.
    EXPECT_EQ(audio.Volume(quiet), std::nullopt);
}

// SDL2_mixer on SDL's dummy driver (set for every test run): real decoding and mixing,
// no sound card.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, so the tests can use audio without a null
    // check.
    void SetUp() override {
        audio = OpenSdlAudioDevice();
        if (!audio)
            GTEST_SKIP() << "no SDL audio output here";
    }

    // Polls every 10 ms and gives up after 10 seconds. The end of a real play depends on how fast
    // the machine mixes, so a fixed sleep would be either slow or flaky. The steady clock keeps
    // the limit free of changes to the system time.
    template <typename Done> static bool WaitFor(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Declared before the device, so the device is destroyed first, ahead of the folder its clips
    // were loaded from.
    TempFolder folder;
    std::unique_ptr<AudioDevice> audio;
};

TEST_F(SdlAudioDeviceTest, ShortClipPlaysAndEnds) {
    WriteFile(folder / "click.wav", MakeWav(0.05, 22050, 1));
    AudioClipId clip = audio->LoadClip(folder / "click.wav");
    ASSERT_NE(clip, kNoClip);
    PlayHandle play = audio->Play(clip, false);
    ASSERT_NE(play, kNoPlay);
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(play); }));
}

TEST_F(SdlAudioDeviceTest, LoopPlaysUntilStoppedOrReplaced) {
    WriteFile(folder / "bg.wav", MakeWav(0.05, 22050, 1));
    WriteFile(folder / "bg2.wav", MakeWav(0.05, 22050, 2));
    PlayHandle first = audio->Play(audio->LoadClip(folder / "bg.wav"), true);
    ASSERT_NE(first, kNoPlay);
    // The clip is 0.05 s long, so without looping it would have ended well within this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // several loops
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->SetVolume(first, 0.5f);

    PlayHandle second = audio->Play(audio->LoadClip(folder / "bg2.wav"), true);
    // Asked at once, without WaitFor: replacing a loop ends it by the time Play returns.
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(second);
    EXPECT_FALSE(audio->IsPlaying(second));
}

// Both a play held after it started and one started while held wait for the resume.
TEST_F(SdlAudioDeviceTest, PausedEffectsWaitUntilResumed) {
    WriteFile(folder / "long.wav", MakeWav(5.0, 22050, 1));
    WriteFile(folder / "tone.wav", MakeWav(0.3, 22050, 1));
    PlayHandle before = audio->Play(audio->LoadClip(folder / "long.wav"), false);
    ASSERT_NE(before, kNoPlay);
    audio->SetPaused(true);
    PlayHandle during = audio->Play(audio->LoadClip(folder / "tone.wav"), false);
    // A play started during the pause still gets a real handle, so the caller can stop it or ask
    // about it.
    ASSERT_NE(during, kNoPlay);
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // twice the tone's length
    EXPECT_TRUE(audio->IsPlaying(before));
    EXPECT_TRUE(audio->IsPlaying(during));
    audio->SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(during); }));
}

TEST_F(SdlAudioDeviceTest, StopEndsOnePlayOnly) {
    // Two seconds leave the second play sounding when it is asked about, so only Stop can have
    // ended the first.
    WriteFile(folder / "tone.wav", MakeWav(2.0, 22050, 1));
    AudioClipId clip = audio->LoadClip(folder / "tone.wav");
    PlayHandle a = audio->Play(clip, false);
    PlayHandle b = audio->Play(clip, false);
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
}

TEST_F(SdlAudioDeviceTest, UndecodableFileFailsToPlayWithOneLogLine) {
    WriteFile(folder / "broken.wav", "this is no sound");
    LogCapture log;
    AudioClipId clip = audio->LoadClip(folder / "broken.wav");
    ASSERT_NE(clip, kNoClip); // only decoded when first played
    EXPECT_EQ(audio->Play(clip, false), kNoPlay);
    EXPECT_EQ(audio->Play(clip, false), kNoPlay);
    // The second failure adds no line, so a broken sound played often does not flood the log. The
    // count is taken before the missing file below is loaded, whose own messages are not meant
    // here.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav"));
    EXPECT_EQ(audio->LoadClip(folder / "none.wav"), kNoClip);
}

// A window's device opens its output once the first frame is on screen; what was played
// before is held, shows as playing, and starts then with its volume.
TEST(SdlAudioDeviceAfterFirstFrame, HeldPlaysStartWhenTheOutputOpens) {
    TempFolder folder;
    WriteFile(folder / "bg.wav", MakeWav(0.05, 22050, 1));
    WriteFile(folder / "click.wav", MakeWav(2.0, 22050, 1));
    WriteFile(folder / "gone.wav", MakeWav(2.0, 22050, 1));
    LogCapture log;
    std::unique_ptr<AudioDevice> audio = OpenSdlAudioDeviceAfterFirstFrame();
    PlayHandle music = audio->Play(audio->LoadClip(folder / "bg.wav"), true);
    PlayHandle effect = audio->Play(audio->LoadClip(folder / "click.wav"), false);
    PlayHandle stopped = audio->Play(audio->LoadClip(folder / "gone.wav"), false);
    ASSERT_NE(music, kNoPlay);
    ASSERT_NE(effect, kNoPlay);
    audio->SetVolume(effect, 0.5f);
    // Stopping a held play takes it out of the waiting ones; it must not start when the output
    // opens.
    audio->Stop(stopped);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(effect));
    EXPECT_FALSE(audio->IsPlaying(stopped));

    audio->Update(1.0f / 60); // the first frame: still closed
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Audio:"));
    // The second update opens the output and starts what was held.
    audio->Update(1.0f / 60);
    // Where no output can be opened the held plays are given up, so nothing waits for ever as
    // playing.
    if (log.Contains(LogLevel::Warning, "runs silent")) {
        EXPECT_FALSE(audio->IsPlaying(music));
        GTEST_SKIP() << "no SDL audio output here";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Audio:"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the loop went round
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(effect));
    // This clip lasts 2 s, so had it been started with the others it would still be heard now.
    EXPECT_FALSE(audio->IsPlaying(stopped));
    audio->Stop(effect);
    EXPECT_FALSE(audio->IsPlaying(effect));
}

} // namespace
} // namespace hex::engine
