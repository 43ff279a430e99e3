/*
 * Simulates playback by bookkeeping alone. Loading a clip reads its length from the WAV header,
 * playing it adds a voice with that many seconds left, and Update counts voices down and drops the
 * ones that run out. A handle counts as playing while its voice is in the list, so stopping and
 * running out look the same to callers. The record of plays is kept apart from the voices and
 * outlives them.
 */
#include "platform/engine/backend/null/NullAudioDevice.h"

#include "platform/engine/services/Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace hex::engine {

namespace {

// Assembles the value byte by byte, so the host's byte order does not matter: hex 44 AC 00 00
// gives 0xAC44 = 44100.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// A template so that const and non-const callers share it; the pointer goes into the vector and
// holds only until voices are added or erased.
template <typename Voices> auto FindVoice(Voices& voices, PlayHandle handle) {
    auto found = std::find_if(voices.begin(), voices.end(),
                              [&](const auto& voice) { return voice.handle == handle; });
    return found == voices.end() ? nullptr : &*found;
}

} // namespace

AudioClipId NullAudioDevice::LoadClip(const std::filesystem::path& path) {
    return FindOrAddClip(clips, path, Clip{path, WavSeconds(path)});
}

PlayHandle NullAudioDevice::Play(AudioClipId clip, bool loop) {
    if (clip == kNoClip || clip > clips.size())
        return kNoPlay;
    const Clip& played = clips[clip - 1];
    // Mirrors the one music stream of the real device.
    if (loop)
        std::erase_if(voices, [](const Voice& voice) { return voice.loop; });
    PlayHandle handle = nextHandle++;
    // Without a remaining time Update never ends the voice; that covers loops and clips whose
    // length is unknown.
    voices.push_back({handle, loop, loop ? std::nullopt : played.seconds});
    plays.push_back({played.path, loop, handle});
    return handle;
}

void NullAudioDevice::Stop(PlayHandle handle) {
    std::erase_if(voices, [&](const Voice& voice) { return voice.handle == handle; });
}

bool NullAudioDevice::IsPlaying(PlayHandle handle) const {
    return FindVoice(voices, handle) != nullptr;
}

void NullAudioDevice::SetVolume(PlayHandle handle, float volume) {
    if (Voice* voice = FindVoice(voices, handle))
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

std::optional<float> NullAudioDevice::Volume(PlayHandle handle) const {
    const Voice* voice = FindVoice(voices, handle);
    return voice ? std::optional<float>(voice->volume) : std::nullopt;
}

void NullAudioDevice::Update(float deltaSeconds) {
    // Only the hold on everything stops the clock; held music needs no check because loops have no
    // countdown.
    if (allHeld)
        return;
    for (Voice& voice : voices) {
        if (voice.remaining)
            *voice.remaining -= deltaSeconds;
    }
    std::erase_if(voices,
                  [](const Voice& voice) { return voice.remaining && *voice.remaining <= 0; });
}

std::optional<double> NullAudioDevice::WavSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t bytesPerSecond = 0;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        std::uint32_t size = LittleEndian32(chunk.data() + 4);
        // Chunks are padded to an even size.
        std::streamoff skip = static_cast<std::streamoff>(size) + (size & 1u);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size()))
                break;
            bytesPerSecond = LittleEndian32(format.data() + 8);
            // The format bytes just read no longer need skipping: an 18-byte chunk leaves 2.
            skip -= 16;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (bytesPerSecond == 0)
                break;
            // 88200 data bytes at 176400 bytes per second give 0.5 seconds.
            return static_cast<double>(size) / bytesPerSecond;
        }
        in.seekg(skip, std::ios::cur);
    }
    return std::nullopt;
}

} // namespace hex::engine
