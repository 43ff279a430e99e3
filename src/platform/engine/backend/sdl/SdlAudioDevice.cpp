#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace hex::engine {

namespace {

constexpr int kChannels = 16;
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() : channelPlays(kChannels, kNoPlay) { Mix_AllocateChannels(kChannels); }

    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Clip& clip : clips) {
            if (clip.chunk)
                Mix_FreeChunk(clip.chunk);
            if (clip.music)
                Mix_FreeMusic(clip.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    AudioClipId LoadClip(const std::filesystem::path& path) override {
        return FindOrAddClip(clips, path, Clip{path});
    }

    PlayHandle Play(AudioClipId id, bool loop) override {
        if (id == kNoClip || id > clips.size())
            return kNoPlay;
        Clip& clip = clips[id - 1];
        return loop ? PlayMusic(clip) : PlayOnce(clip);
    }

    void Stop(PlayHandle handle) override {
        if (handle == kNoPlay)
            return;
        if (handle == musicPlay) {
            Mix_HaltMusic();
            musicPlay = kNoPlay;
        } else if (int channel = ChannelOf(handle); channel >= 0) {
            Mix_HaltChannel(channel);
            channelPlays[static_cast<std::size_t>(channel)] = kNoPlay;
        }
    }

    bool IsPlaying(PlayHandle handle) const override {
        if (handle == kNoPlay)
            return false;
        if (handle == musicPlay)
            return Mix_PlayingMusic() != 0;
        int channel = ChannelOf(handle);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetVolume(PlayHandle handle, float volume) override {
        if (handle == kNoPlay)
            return;
        if (handle == musicPlay)
            Mix_VolumeMusic(MixerVolume(volume));
        else if (int channel = ChannelOf(handle); channel >= 0)
            Mix_Volume(channel, MixerVolume(volume));
    }

    void SetMusicPaused(bool paused) override {
        musicHeld = paused;
        HoldMusic();
    }

    void SetPaused(bool paused) override {
        allHeld = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
        HoldMusic();
    }

    // The mixer runs on SDL's audio thread; nothing to step here.
    void Update(float) override {}

private:
    struct Clip {
        std::filesystem::path path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool failed = false; // logged once, not retried every play
    };

    PlayHandle PlayOnce(Clip& clip) {
        if (!clip.chunk && !clip.failed) {
            clip.chunk = Mix_LoadWAV(clip.path.c_str());
            Decoded(clip, clip.chunk != nullptr);
        }
        if (!clip.chunk)
            return kNoPlay;
        int channel = Mix_PlayChannel(-1, clip.chunk, 0);
        if (channel < 0 || channel >= kChannels)
            return kNoPlay; // every channel busy
        Mix_Volume(channel, MIX_MAX_VOLUME);
        if (allHeld)
            Mix_Pause(channel); // the mixer starts a new channel unpaused
        PlayHandle handle = nextPlay++;
        channelPlays[static_cast<std::size_t>(channel)] = handle;
        return handle;
    }

    PlayHandle PlayMusic(Clip& clip) {
        if (!clip.music && !clip.failed) {
            clip.music = Mix_LoadMUS(clip.path.c_str());
            Decoded(clip, clip.music != nullptr);
        }
        if (!clip.music || Mix_PlayMusic(clip.music, -1) != 0)
            return kNoPlay;
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        if (musicHeld || allHeld)
            Mix_PauseMusic(); // a loop started while held waits with the rest
        musicPlay = nextPlay++;
        return musicPlay;
    }

    void Decoded(Clip& clip, bool ok) {
        if (ok)
            return;
        clip.failed = true;
        Log::Error("Audio: cannot decode " + clip.path.string() + ": " + Mix_GetError());
    }

    void HoldMusic() {
        if (musicHeld || allHeld)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    }

    int ChannelOf(PlayHandle handle) const {
        auto found = std::find(channelPlays.begin(), channelPlays.end(), handle);
        return found == channelPlays.end() ? -1 : static_cast<int>(found - channelPlays.begin());
    }

    std::vector<Clip> clips; // clip id = index + 1
    std::vector<PlayHandle> channelPlays;
    PlayHandle musicPlay = kNoPlay;
    PlayHandle nextPlay = 1;
    bool musicHeld = false;
    bool allHeld = false;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio output (") + SDL_GetError() +
                     "); the game runs silent");
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) {
        Log::Warning(std::string("Audio: MP3 or OGG decoding unavailable: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        Log::Warning("Audio: cannot open the " + driver + " output (" + Mix_GetError() +
                     "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (driver == "dummy")
        Log::Info("Audio: the dummy driver has no output; the game runs silent");
    else
        Log::Info("Audio: playing through the " + driver + " driver");
    return std::make_unique<SdlAudioDevice>();
}

} // namespace hex::engine
