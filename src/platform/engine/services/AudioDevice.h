#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace hex::engine {

// A loaded sound file; 0 is no clip.
using AudioClipId = std::uint32_t;
// One playing of a clip; 0 is none. Handles are never reused, so an old handle simply
// reads as not playing.
using PlayHandle = std::uint64_t;

constexpr AudioClipId kNoClip = 0;
constexpr PlayHandle kNoPlay = 0;

// Where sound goes: SDL2_mixer in the game, a recorder in headless runs and tests.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The clip of a WAV, MP3 or OGG file; the same path gives the same clip. kNoClip (and
    // a log line) when the file is missing.
    virtual AudioClipId LoadClip(const std::filesystem::path& path) = 0;
    // Starts the clip once, or looping until stopped. Looping clips play as the one music
    // stream, so starting a second loop ends the first. A clip is decoded at its first
    // play, for the way it plays, so music is streamed and never held decoded. kNoPlay
    // (and a log line) when it cannot play.
    virtual PlayHandle Play(AudioClipId clip, bool loop) = 0;
    virtual void Stop(PlayHandle handle) = 0;
    virtual bool IsPlaying(PlayHandle handle) const = 0;
    // 0 (silent) to 1 (full).
    virtual void SetVolume(PlayHandle handle, float volume) = 0;
    // Holds the music (effects go on), as while the window has no keyboard focus.
    virtual void SetMusicPaused(bool paused) = 0;
    // Holds every sound, as while the application is in the background or minimised.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame, with the frame's duration.
    virtual void Update(float deltaSeconds) = 0;
};

// Where a device keeps its clips: one entry per file (clip id = index + 1). FindOrAdd gives
// the id of a file already known, or adds it when the file is there (a missing file is
// logged and gives kNoClip).
template <class Clip>
AudioClipId FindOrAddClip(std::vector<Clip>& clips, const std::filesystem::path& path, Clip added);
bool SoundFileExists(const std::filesystem::path& path);

template <class Clip>
AudioClipId FindOrAddClip(std::vector<Clip>& clips, const std::filesystem::path& path, Clip added) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].path == path)
            return static_cast<AudioClipId>(i + 1);
    if (!SoundFileExists(path))
        return kNoClip;
    clips.push_back(std::move(added));
    return static_cast<AudioClipId>(clips.size());
}

// The SDL2_mixer device, or null (and a log line) when no audio output can be opened.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();
// The same device with its output opened at the end of the second frame, once the first is on
// screen: the first picture does not wait for the sound system. Plays asked for before are held
// and start then; without an output the game runs silent (a log line says why).
std::unique_ptr<AudioDevice> OpenSdlAudioDeviceAfterFirstFrame();

} // namespace hex::engine
