/*
 * Stands in for a sound output without making any sound: it keeps a list of voices and counts
 * their time down, so callers see clips start and end as they would when heard. LoadClip reads a
 * clip's length from its file header, Play turns that into a voice and a record of the play, and
 * Update removes voices whose time is up. A voice with no known length stays until it is stopped,
 * or, if it loops, until another loop starts.
 */
#include "platform/engine/backend/null/NullAudioDevice.h"

#include "platform/engine/services/Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace hex::engine {

namespace {

// Built from single bytes, so the host's byte order does not matter: 44 AC 00 00 gives 44100.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// A template so that const and non-const callers share it. The pointer holds only until `voices`
// next changes; nullptr means the voice has ended or never existed.
template <typename Voices> auto FindVoice(Voices& voices, PlayHandle handle) {
    auto found = std::find_if(voices.begin(), voices.end(),
                              [&](const auto& voice) { return voice.handle == handle; });
    return found == voices.end() ? nullptr : &*found;
}

} // namespace

AudioClipId NullAudioDevice::LoadClip(const std::filesystem::path& path) {
    // WAV is tried first, then MP3. A missing or unknown file is still passed on as a clip, only
    // without a length.
    std::optional<double> seconds = WavSeconds(path);
    if (!seconds)
        seconds = Mp3Seconds(path);
    return FindOrAddClip(clips, path, Clip{path, seconds});
}

PlayHandle NullAudioDevice::Play(AudioClipId clip, bool loop) {
    // Clip ids start at 1: with three clips, 1 to 3 are valid and index 0 to 2.
    if (clip == kNoClip || clip > clips.size())
        return kNoPlay;
    const Clip& played = clips[clip - 1];
    // Mirrors the one music stream of the real device.
    if (loop)
        std::erase_if(voices, [](const Voice& voice) { return voice.loop; });
    PlayHandle handle = nextHandle++;
    voices.push_back({handle, loop, loop ? std::nullopt : played.seconds});
    // Trims in bulk rather than at each play. If kPlaysKept were 100, a list of 200 would drop to
    // its newest 99, and the push below makes it 100.
    if (plays.size() >= kPlaysKept * 2)
        plays.erase(plays.begin(), plays.end() - static_cast<std::ptrdiff_t>(kPlaysKept - 1));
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
    // While everything is held no time is taken off, so voices resume with what they had left.
    if (allHeld)
        return;
    for (Voice& voice : voices) {
        if (voice.remaining)
            *voice.remaining -= deltaSeconds;
    }
    std::erase_if(voices,
                  [](const Voice& voice) { return voice.remaining && *voice.remaining <= 0; });
}

std::optional<double> NullAudioDevice::Mp3Seconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short file fills only part of the buffer and a missing one none; the size checks below
    // rely on this real count.
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t at = 0;
    // An ID3v2 tag first: ten bytes and a size of four 7-bit bytes.
    if (head.size() >= 10 && std::memcmp(head.data(), "ID3", 3) == 0)
        at = 10 + (std::size_t{head[6]} << 21 | std::size_t{head[7]} << 14 |
                   std::size_t{head[8]} << 7 | std::size_t{head[9]});
    // A frame header opens with eleven set bits and must lie within the bytes read.
    if (at + 4 > head.size() || head[at] != 0xff || (head[at + 1] & 0xe0) != 0xe0)
        return std::nullopt;
    const int version = (head[at + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (head[at + 1] >> 1) & 3;   // 1 Layer III
    const int bitrateIndex = head[at + 2] >> 4;
    const int rateIndex = (head[at + 2] >> 2) & 3;
    // Also keeps the table lookups in range: bitrate index 15 and rate index 3 lie past the ends
    // of the tables.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr int kMpeg1Kbps[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                         112, 128, 160, 192, 224, 256, 320};
    static constexpr int kMpeg2Kbps[] = {0,  8,  16, 24,  32,  40,  48, 56,
                                         64, 80, 96, 112, 128, 144, 160};
    static constexpr int kRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    // 44100 becomes 22050 for MPEG-2 and 11025 for MPEG-2.5.
    const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const bool mono = (head[at + 3] >> 6) == 3;
    // A Xing or Info frame after the side information counts the frames (VBR files).
    const std::size_t tag = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (tag + 12 <= head.size() &&
        (std::memcmp(&head[tag], "Xing", 4) == 0 || std::memcmp(&head[tag], "Info", 4) == 0)) {
        // The flags are big-endian, so the lowest bit, which says a frame count follows, is in the
        // fourth byte.
        const std::uint32_t flags = std::uint32_t{head[tag + 7]};
        if (flags & 1u) {
            const std::uint32_t frames = std::uint32_t{head[tag + 8]} << 24 |
                                         std::uint32_t{head[tag + 9]} << 16 |
                                         std::uint32_t{head[tag + 10]} << 8 | head[tag + 11];
            // Each frame holds a fixed number of samples: 1000 MPEG-1 frames at 44100 Hz last
            // 1152000 / 44100, about 26.1 s.
            return static_cast<double>(frames) * (mpeg1 ? 1152 : 576) / rate;
        }
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size <= at)
        return std::nullopt;
    const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
    // With no frame count, the first frame's bitrate is taken for the whole file: 480000 bytes at
    // 128 kbps give 30 s.
    return static_cast<double>(size - at) * 8 / (kbps * 1000.0);
}

// Walks the chunks until the data chunk and divides its stated size by the byte rate: 88200 bytes
// at 176400 per second give 0.5 s.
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
            // Sixteen bytes are already consumed, so an 18-byte format chunk leaves 2 to skip.
            skip -= 16;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // The format must come before the data; without a byte rate there is nothing to divide
            // by.
            if (bytesPerSecond == 0)
                break;
            return static_cast<double>(size) / bytesPerSecond;
        }
        in.seekg(skip, std::ios::cur);
    }
    return std::nullopt;
}

} // namespace hex::engine
