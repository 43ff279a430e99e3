#pragma once

#include "data/Singleton.h"
#include "platform/device/SoundPlayer.h"
#include "platform/engine/services/AudioSource.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/motion/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::ui {

// Plays the short sound effects by name ("g_blockdown"). On Android every sound has its own
// low-latency player, prepared before the first frame; elsewhere a sound is loaded when it
// is asked for and played on the first idle engine audio source. It does not look at the
// sound setting: callers go through UIControl::PlayAudio.
class SoundManager : public data::Singleton<SoundManager> {
public:
    std::vector<std::string> audioFileList;
    std::vector<engine::Handle<engine::AudioSource>> sourceList;
    std::map<std::string, std::unique_ptr<device::SoundPlayer>, std::less<>> cachedAudios;
    std::map<std::string, std::string, std::less<>> cachedAudiosEditor;

    SoundManager() = default;
    // A copy has the table; its players are prepared when it starts.
    SoundManager(const SoundManager& other)
        : data::Singleton<SoundManager>(other), audioFileList(other.audioFileList) {}

    void PlaySound(std::string_view audioFileName);

protected:
    void Awake() override;
    void Start() override;

private:
    bool OnAndroid() const;
    engine::Routine LoadAndPlay(std::string path);

    engine::Handle<engine::AudioSource> audioSource;
    bool prepared = false;
};

} // namespace hex::ui
