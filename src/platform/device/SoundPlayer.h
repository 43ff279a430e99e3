#pragma once

#include "platform/engine/services/AudioDevice.h"

#include <filesystem>
#include <functional>

namespace hex::device {

// A low-latency player for one short sound, prepared in advance so that Play starts at once.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False (logged) when the file cannot be loaded; Play then does nothing.
    virtual bool Preload(const std::filesystem::path& path) = 0;
    virtual void Play() = 0;
};

// The engine's mixer, asked for at each use because the engine may replace it; none when
// there is no sound output.
using AudioOutput = std::function<engine::AudioDevice*()>;

// Loads the file as a clip of the engine's mixer and plays it once per Play.
class ClipSoundPlayer : public SoundPlayer {
public:
    explicit ClipSoundPlayer(AudioOutput output) : audio(std::move(output)) {}
    bool Preload(const std::filesystem::path& path) override;
    void Play() override;

private:
    bool Load(engine::AudioDevice& device);

    AudioOutput audio;
    std::filesystem::path file;
    engine::AudioDevice* loadedOn = nullptr;
    engine::AudioClipId clip = engine::kNoClip;
};

} // namespace hex::device
