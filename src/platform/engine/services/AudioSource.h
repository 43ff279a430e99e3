#pragma once

#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/scene/Component.h"

#include <string>

namespace hex::engine {

// A sound file known to the audio device.
struct AudioClip {
    AudioClipId id = kNoClip;
    std::string path;
    explicit operator bool() const { return id != kNoClip; }
};

// Loads a clip from a file path (through the engine's audio device).
AudioClip LoadAudioClip(Engine& engine, const std::string& path);

// Plays a clip once or looping. Disabling the source stops it; with playOnEnable it starts
// again when enabled, as a scene's music does.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1;

    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Cloneable<AudioSource>(other), clip(other.clip), loop(other.loop),
          playOnEnable(other.playOnEnable), volume(other.volume) {}

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

private:
    PlayHandle playing = kNoPlay;
};

} // namespace hex::engine
