/*
 * Plays one preloaded clip through whichever mixer the engine has now. Preload remembers the file
 * and the device that loaded it; Play compares that device with the current one and loads the file
 * again when the mixer was replaced.
 */
#include "platform/device/SoundPlayer.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/AudioDevice.h"

namespace hex::device {

bool ClipSoundPlayer::Preload(const std::filesystem::path& path) {
    file = path;
    loadedOn = nullptr;
    clip = engine::kNoClip;
    engine::AudioDevice* device = audio ? audio() : nullptr;
    if (device && Load(*device))
        return true;
    engine::Log::Error("Sound player: cannot load \"" + path.string() + "\"" +
                       (device ? "" : " (no sound output)"));
    // The empty path makes later Play calls return early.
    file.clear();
    return false;
}

void ClipSoundPlayer::Play() {
    engine::AudioDevice* device = audio && !file.empty() ? audio() : nullptr;
    if (!device)
        return;
    // A clip belongs to the mixer that loaded it.
    if (device != loadedOn && !Load(*device))
        return;
    device->Play(clip, false);
}

bool ClipSoundPlayer::Load(engine::AudioDevice& device) {
    clip = device.LoadClip(file);
    loadedOn = clip == engine::kNoClip ? nullptr : &device;
    return loadedOn != nullptr;
}

} // namespace hex::device
