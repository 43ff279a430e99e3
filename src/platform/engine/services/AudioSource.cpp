/*
 * Plays one clip through the engine's audio device and keeps the handle of its latest playing;
 * enabling the source may start it and disabling stops it.
 */
#include "platform/engine/services/AudioSource.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/AudioDevice.h"

namespace hex::engine {

AudioClip LoadAudioClip(Engine& engine, const std::string& path) {
    return AudioClip{engine.GetAudio().LoadClip(path), path};
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled())
        return;
    AudioDevice& device = GetEngine().GetAudio();
    // The old handle is about to be overwritten, so an earlier playing left running here could no
    // longer be stopped through this source.
    if (playing != kNoPlay)
        device.Stop(playing);
    playing = device.Play(clip.id, loop);
    if (playing != kNoPlay)
        device.SetVolume(playing, volume);
}

void AudioSource::Stop() {
    if (playing == kNoPlay)
        return;
    GetEngine().GetAudio().Stop(playing);
    playing = kNoPlay;
}

bool AudioSource::IsPlaying() const {
    return playing != kNoPlay && GetEngine().GetAudio().IsPlaying(playing);
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace hex::engine
