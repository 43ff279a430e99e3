/*
 * Plays sound through SDL2_mixer, with short effects on mixer channels and one looping music
 * stream. A device starts out waiting, and plays asked for then are queued under real handles.
 * Open then moves it to open, where the queue is started under the same handles, or to silent,
 * where new plays are refused. The mixer table is set while opening, so mixer calls belong to the
 * open state. Pause flags are stored in any state and applied once there is an output.
 */
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hex::engine {

namespace {

// Sizes both the mixer's channel set and channelPlays, so that a channel number can index the
// vector.
constexpr int kChannels = 16;
constexpr int kSampleRate = 44100;
// The mixer takes this as a count of sample frames: 1024 / 44100 is about 23 ms of sound per
// buffer.
constexpr int kChunkBytes = 1024;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 and so 90.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// SDL2_mixer and its codecs (MIDI synthesis, tracker modules, FLAC, Opus, MP3) load with the
// output, not with the program: they are a large part of what a start would otherwise load.
struct Mixer {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
};

// The loaded library, or null with `error` saying why.
const Mixer* LoadMixer(std::string& error) {
    // Both statics are set up once per process, so a failed load is not retried and every device
    // shares the same table. The library stays loaded because the function pointers lead into it.
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static const std::optional<Mixer> mixer = []() -> std::optional<Mixer> {
        Mixer m{};
        // The chain stops at the first name that does not bind, and the table is then dropped
        // whole, so a caller never meets a half-filled one.
        bool ok =
            library.Bind(m.init, "Mix_Init") && library.Bind(m.quit, "Mix_Quit") &&
            library.Bind(m.openAudio, "Mix_OpenAudio") &&
            library.Bind(m.closeAudio, "Mix_CloseAudio") &&
            library.Bind(m.allocateChannels, "Mix_AllocateChannels") &&
            library.Bind(m.loadWav, "Mix_LoadWAV") && library.Bind(m.loadMusic, "Mix_LoadMUS") &&
            library.Bind(m.freeChunk, "Mix_FreeChunk") &&
            library.Bind(m.freeMusic, "Mix_FreeMusic") &&
            library.Bind(m.playChannel, "Mix_PlayChannel") &&
            library.Bind(m.playMusic, "Mix_PlayMusic") &&
            library.Bind(m.haltChannel, "Mix_HaltChannel") &&
            library.Bind(m.haltMusic, "Mix_HaltMusic") && library.Bind(m.playing, "Mix_Playing") &&
            library.Bind(m.playingMusic, "Mix_PlayingMusic") &&
            library.Bind(m.volume, "Mix_Volume") &&
            library.Bind(m.volumeMusic, "Mix_VolumeMusic") && library.Bind(m.pause, "Mix_Pause") &&
            library.Bind(m.resume, "Mix_Resume") && library.Bind(m.pauseMusic, "Mix_PauseMusic") &&
            library.Bind(m.resumeMusic, "Mix_ResumeMusic");
        return ok ? std::optional<Mixer>(m) : std::nullopt;
    }();
    error = library.Error();
    return mixer ? &*mixer : nullptr;
}

class SdlAudioDevice final : public AudioDevice {
public:
    // With `updatesBeforeOpen` > 0 the output opens at that Update; until then plays are held.
    explicit SdlAudioDevice(int updatesBeforeOpen_)
        : channelPlays(kChannels, kNoPlay), updatesBeforeOpen(updatesBeforeOpen_) {}

    ~SdlAudioDevice() override {
        // Before opening there is nothing to release, and a failed opening has already undone its
        // own steps.
        if (state != State::Open)
            return;
        // Playback stops before the samples and music it reads are freed, and those are freed
        // before the mixer closes.
        mix->haltChannel(-1);
        mix->haltMusic();
        for (Clip& clip : clips) {
            if (clip.chunk)
                mix->freeChunk(clip.chunk);
            if (clip.music)
                mix->freeMusic(clip.music);
        }
        mix->closeAudio();
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the output and starts what was held; false (logged) when there is none: the device
    // stays silent.
    bool Open();

    AudioClipId LoadClip(const std::filesystem::path& path) override {
        return FindOrAddClip(clips, path, Clip{path});
    }

    PlayHandle Play(AudioClipId id, bool loop) override {
        // Ids start at 1, so the last valid id equals the number of clips.
        if (id == kNoClip || id > clips.size() || state == State::Silent)
            return kNoPlay;
        if (state == State::Waiting) {
            // The handle is final: Open passes it on, so the caller can stop it or change its
            // volume before and after the output opens.
            PlayHandle handle = nextPlay++;
            if (loop) {
                // A second loop replaces the first, as there is only one music stream.
                heldMusic = Held{id, handle, 1};
                musicPlay = handle;
            } else {
                heldEffects.push_back({id, handle, 1});
            }
            return handle;
        }
        Clip& clip = clips[id - 1];
        return loop ? PlayMusic(clip, nextPlay++) : PlayOnce(clip, nextPlay++);
    }

    void Stop(PlayHandle handle) override {
        // Idle entries of channelPlays hold kNoPlay too, so searching for it would find a channel
        // that the caller never started.
        if (handle == kNoPlay)
            return;
        if (state == State::Waiting) {
            std::erase_if(heldEffects, [handle](const Held& h) { return h.handle == handle; });
            if (handle == musicPlay) {
                heldMusic.reset();
                musicPlay = kNoPlay;
            }
        } else if (handle == musicPlay) {
            mix->haltMusic();
            musicPlay = kNoPlay;
        } else if (int channel = ChannelOf(handle); channel >= 0) {
            mix->haltChannel(channel);
            channelPlays[static_cast<std::size_t>(channel)] = kNoPlay;
        }
    }

    // While waiting, a queued play counts as playing, so callers do not take it for finished and
    // start it again.
    bool IsPlaying(PlayHandle handle) const override {
        if (handle == kNoPlay || state == State::Silent)
            return false;
        if (state == State::Waiting)
            return handle == musicPlay ||
                   std::any_of(heldEffects.begin(), heldEffects.end(),
                               [handle](const Held& h) { return h.handle == handle; });
        if (handle == musicPlay)
            return mix->playingMusic() != 0;
        int channel = ChannelOf(handle);
        // A channel keeps its handle after the sound has run out, so the mixer has to confirm that
        // it is still playing.
        return channel >= 0 && mix->playing(channel) != 0;
    }

    void SetVolume(PlayHandle handle, float volume) override {
        if (handle == kNoPlay)
            return;
        if (state == State::Waiting) {
            // The volume is stored as given and clamped by MixerVolume once Open applies it.
            if (heldMusic && heldMusic->handle == handle)
                heldMusic->volume = volume;
            else if (Held* held = HeldEffect(handle))
                held->volume = volume;
        } else if (state == State::Open) {
            if (handle == musicPlay)
                mix->volumeMusic(MixerVolume(volume));
            else if (int channel = ChannelOf(handle); channel >= 0)
                mix->volume(channel, MixerVolume(volume));
        }
    }

    void SetMusicPaused(bool paused) override {
        // Remembered even before the output opens; PlayMusic reads it when the queued loop starts.
        musicHeld = paused;
        if (state == State::Open)
            HoldMusic();
    }

    void SetPaused(bool paused) override {
        allHeld = paused;
        if (state != State::Open)
            return;
        if (paused)
            mix->pause(-1);
        else
            mix->resume(-1);
        // Pausing channels does not touch the music stream. When the general hold ends, music
        // resumes only if it is not held by itself.
        HoldMusic();
    }

    // The mixer runs on SDL's audio thread; here the output only opens when it is due.
    void Update(float) override {
        // Counts down once per call: from 2, the first call leaves 1 and the second opens the
        // output.
        if (state == State::Waiting && --updatesBeforeOpen <= 0)
            Open();
    }

private:
    enum class State { Waiting, Open, Silent };
    struct Clip {
        std::filesystem::path path;
        // Effects and music are decoded into different types, each at the first play of its kind;
        // a clip played both ways holds both.
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool failed = false; // logged once, not retried every play
    };
    // A play asked for before the output opened.
    struct Held {
        AudioClipId clip;
        PlayHandle handle;
        float volume;
    };

    bool OpenOutput();

    PlayHandle PlayOnce(Clip& clip, PlayHandle handle) {
        // Decoding waits until the first play and the result is kept for later ones.
        if (!clip.chunk && !clip.failed) {
            clip.chunk = mix->loadWav(clip.path.c_str());
            Decoded(clip, clip.chunk != nullptr);
        }
        if (!clip.chunk)
            return kNoPlay;
        // Channel -1 asks for any free channel, and 0 means no repeats.
        int channel = mix->playChannel(-1, clip.chunk, 0);
        if (channel < 0 || channel >= kChannels)
            return kNoPlay; // every channel busy
        // A channel keeps the volume of its previous sound, so each play starts again from full.
        mix->volume(channel, MIX_MAX_VOLUME);
        if (allHeld)
            mix->pause(channel); // the mixer starts a new channel unpaused
        // Overwrites the handle of the sound that used this channel before, which from then on is
        // no longer found.
        channelPlays[static_cast<std::size_t>(channel)] = handle;
        return handle;
    }

    PlayHandle PlayMusic(Clip& clip, PlayHandle handle) {
        if (!clip.music && !clip.failed) {
            clip.music = mix->loadMusic(clip.path.c_str());
            Decoded(clip, clip.music != nullptr);
        }
        // The count -1 repeats the music until it is stopped.
        if (!clip.music || mix->playMusic(clip.music, -1) != 0)
            return kNoPlay;
        // The music volume also carries over from the previous loop.
        mix->volumeMusic(MIX_MAX_VOLUME);
        if (musicHeld || allHeld)
            mix->pauseMusic(); // a loop started while held waits with the rest
        musicPlay = handle;
        return musicPlay;
    }

    void Decoded(Clip& clip, bool ok) {
        if (ok)
            return;
        // Later plays of this clip skip decoding and return kNoPlay without another log entry.
        clip.failed = true;
        Log::Error("Audio: cannot decode " + clip.path.string() + ": " + Mix_GetError());
    }

    void HoldMusic() {
        // Either hold is enough to pause, and both must be off before the music resumes.
        if (musicHeld || allHeld)
            mix->pauseMusic();
        else
            mix->resumeMusic();
    }

    // Returns -1 for a handle that no channel carries, for example after its channel was reused.
    int ChannelOf(PlayHandle handle) const {
        auto found = std::find(channelPlays.begin(), channelPlays.end(), handle);
        return found == channelPlays.end() ? -1 : static_cast<int>(found - channelPlays.begin());
    }

    // The pointer goes into heldEffects, so it must be used before the queue changes.
    Held* HeldEffect(PlayHandle handle) {
        auto found = std::find_if(heldEffects.begin(), heldEffects.end(),
                                  [handle](const Held& h) { return h.handle == handle; });
        return found == heldEffects.end() ? nullptr : &*found;
    }

    const Mixer* mix = nullptr;
    State state = State::Waiting;
    std::vector<Clip> clips; // clip id = index + 1
    // Indexed by mixer channel: the handle last started there, or kNoPlay if none was or it was
    // stopped.
    std::vector<PlayHandle> channelPlays;
    std::vector<Held> heldEffects;
    std::optional<Held> heldMusic;
    PlayHandle musicPlay = kNoPlay;
    PlayHandle nextPlay = 1;
    int updatesBeforeOpen;
    bool musicHeld = false;
    bool allHeld = false;
};

bool SdlAudioDevice::Open() {
    // The state changes before the queue is replayed, so that SetVolume below reaches the mixer
    // instead of the queue.
    state = OpenOutput() ? State::Open : State::Silent;
    // The queue is taken out first and emptied, so nothing stays queued whichever way the opening
    // went.
    std::vector<Held> effects = std::move(heldEffects);
    heldEffects.clear();
    std::optional<Held> music = std::exchange(heldMusic, std::nullopt);
    if (state != State::Open) {
        musicPlay = kNoPlay;
        return false;
    }
    mix->allocateChannels(kChannels);
    if (allHeld)
        mix->pause(-1);
    // Effects start in the order they were asked for; one that cannot be decoded or finds no free
    // channel is dropped, and its handle then reads as not playing.
    for (const Held& held : effects)
        if (PlayOnce(clips[held.clip - 1], held.handle) != kNoPlay)
            SetVolume(held.handle, held.volume);
    if (music) {
        // Cleared first so that, if the music fails to start, its old handle does not pass for the
        // current loop.
        musicPlay = kNoPlay;
        if (PlayMusic(clips[music->clip - 1], music->handle) != kNoPlay)
            SetVolume(music->handle, music->volume);
    }
    return true;
}

bool SdlAudioDevice::OpenOutput() {
    std::string missing;
    mix = LoadMixer(missing);
    if (mix == nullptr) {
        Log::Warning("Audio: SDL2_mixer cannot be loaded (" + missing + "); the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio output (") + SDL_GetError() +
                     "); the game runs silent");
        return false;
    }
    // SDL may return null here, which a std::string cannot be built from.
    const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Mix_Init returns the decoders that are ready, so both bits are tested; a missing one costs
    // only its format and the output still opens.
    if ((mix->init(wanted) & wanted) != wanted) {
        Log::Warning(std::string("Audio: MP3 or OGG decoding unavailable: ") + Mix_GetError());
    }
    if (mix->openAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        Log::Warning("Audio: cannot open the " + driver + " output (" + Mix_GetError() +
                     "); the game runs silent");
        // The destructor skips a silent device, so what was started above is shut down here.
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The dummy driver still counts as an open output, so plays and handles work as usual though
    // nothing is heard.
    if (driver == "dummy")
        Log::Info("Audio: the dummy driver has no output; the game runs silent");
    else
        Log::Info("Audio: playing through the " + driver + " driver");
    return true;
}

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
    auto device = std::make_unique<SdlAudioDevice>(0);
    // Opening at once lets the caller learn of a missing output through nullptr instead of getting
    // a silent device.
    if (!device->Open())
        return nullptr;
    return device;
}

std::unique_ptr<AudioDevice> OpenSdlAudioDeviceAfterFirstFrame() {
    // The output opens in the second Update; if that fails, the caller keeps this device and it
    // stays silent.
    return std::make_unique<SdlAudioDevice>(2);
}

} // namespace hex::engine
