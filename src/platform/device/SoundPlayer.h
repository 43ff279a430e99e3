#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace hex::device {

// A low-latency player for one short sound, prepared in advance so that Play starts at once.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False (logged) when the file cannot be read; Play then does nothing.
    virtual bool Preload(const std::filesystem::path& path) = 0;
    virtual void Play() = 0;
};

// Hands the decoded-ready bytes of a sound to the engine's mixer.
using PlaySoundBytes = std::function<void(const std::vector<std::uint8_t>& bytes)>;

// Keeps the whole file in memory and plays it through the given output.
class MemorySoundPlayer : public SoundPlayer {
public:
    explicit MemorySoundPlayer(PlaySoundBytes output) : play(std::move(output)) {}
    bool Preload(const std::filesystem::path& path) override;
    void Play() override;
    int PlayCount() const { return plays; }

private:
    PlaySoundBytes play;
    std::vector<std::uint8_t> bytes;
    int plays = 0;
};

} // namespace hex::device
