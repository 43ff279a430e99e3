#pragma once

#include "platform/engine/services/AudioDevice.h"

#include <optional>
#include <vector>

namespace hex::engine {

// The audio device of headless runs: plays nothing, records every play. A clip counts as
// playing for its length when that is cheap to know (WAV, MP3 from its first frame),
// otherwise until stopped.
class NullAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        std::filesystem::path clip;
        bool loop = false;
        PlayHandle handle = kNoPlay;
    };

    AudioClipId LoadClip(const std::filesystem::path& path) override;
    PlayHandle Play(AudioClipId clip, bool loop) override;
    void Stop(PlayHandle handle) override;
    bool IsPlaying(PlayHandle handle) const override;
    void SetVolume(PlayHandle handle, float volume) override;
    void SetMusicPaused(bool paused) override { musicHeld = paused; }
    void SetPaused(bool paused) override { allHeld = paused; }
    void Update(float deltaSeconds) override;

    bool MusicPaused() const { return musicHeld || allHeld; }
    bool Paused() const { return allHeld; }

    // The plays since the last ClearPlays, the latest kPlaysKept of them: a headless run
    // that never clears them (the game's own, without a sound device) stays lean.
    static constexpr std::size_t kPlaysKept = 4096;
    const std::vector<PlayRecord>& Plays() const { return plays; }
    void ClearPlays() { plays.clear(); }
    // The volume of a playing handle; none once it has ended.
    std::optional<float> Volume(PlayHandle handle) const;

    // The length of a PCM WAV file from its header; none for other files.
    static std::optional<double> WavSeconds(const std::filesystem::path& path);
    // The length of an MPEG Layer III file from its first frame (and its Xing or Info
    // frame count when there is one); none for other files.
    static std::optional<double> Mp3Seconds(const std::filesystem::path& path);

private:
    struct Clip {
        std::filesystem::path path;
        std::optional<double> seconds;
    };
    struct Voice {
        PlayHandle handle;
        bool loop;
        std::optional<double> remaining; // none: until stopped
        float volume = 1;
    };

    std::vector<Clip> clips; // clip id = index + 1
    std::vector<Voice> voices;
    std::vector<PlayRecord> plays;
    PlayHandle nextHandle = 1;
    bool musicHeld = false;
    bool allHeld = false;
};

} // namespace hex::engine
