/*
 * Plays sound effects looked up by file name without extension. Awake fills the file list, and
 * Start turns it into ready players on Android or a table of paths elsewhere. PlaySound then
 * triggers a player directly, or starts a routine that loads the clip and plays it on a pooled
 * source.
 */
#include "ui/SoundManager.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Web.h"

#include <array>
#include <memory>

namespace hex::ui {

namespace {

// The size has to follow the entries: too many do not compile, and too few leave null pointers
// from which Awake can't make strings.
constexpr std::array<const char*, 13> kSoundTable = {
    "btn_click.mp3",    "ef_fireworks.mp3", "ef_openchest.mp3",    "g_blockdown.mp3",
    "g_blockreset.mp3", "g_blockup.mp3",    "g_blockwrong.mp3",    "g_fail.mp3",
    "g_getstar.mp3",    "g_hints.mp3",      "g_levelcomplete.mp3", "g_rotation.mp3",
    "se_blockani.wav"};

// "g_fail.mp3" gives "g_fail"; a name without a dot stays whole.
std::string SoundName(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

} // namespace

void SoundManager::Awake() {
    audioFileList.assign(kSoundTable.begin(), kSoundTable.end());
}

// Without a current device even Android takes the audio source path.
bool SoundManager::OnAndroid() const {
    return GetEngine().GetApplication().GetPlatform() == engine::Platform::Android &&
           device::Device::HasCurrent();
}

void SoundManager::Start() {
    if (prepared)
        return;
    // Start is run by PlaySound too, so this flag keeps players and sources from being made twice.
    prepared = true;
    if (OnAndroid()) {
        const auto folder = GetEngine().GetApplication().StreamingAssetsPath();
        for (const std::string& file : audioFileList) {
            std::unique_ptr<device::SoundPlayer> player =
                device::Device::Current().CreateSoundPlayer();
            player->Preload(folder / "Sound" / file);
            // The map takes ownership, so the players live as long as their entries.
            cachedAudios[SoundName(file)] = std::move(player);
        }
        return;
    }
    audioSource = &GetGameObject().AddComponent<engine::AudioSource>();
    sourceList.clear();
    for (const std::string& file : audioFileList)
        cachedAudiosEditor[SoundName(file)] = "Sound/" + file;
}

void SoundManager::PlaySound(std::string_view audioFileName) {
    // A sound asked for in the frame the manager was made still plays.
    Start();
    if (OnAndroid()) {
        // An unknown name is passed over silently here, while the other branch logs it.
        if (auto found = cachedAudios.find(audioFileName); found != cachedAudios.end())
            found->second->Play();
        return;
    }
    auto entry = cachedAudiosEditor.find(audioFileName);
    if (entry == cachedAudiosEditor.end()) {
        engine::Log::Error("SoundManager: no sound named " + std::string(audioFileName));
        return;
    }
    StartRoutine(LoadAndPlay(GetEngine().GetApplication().StreamingAssetsPath().string() + "/" +
                             entry->second));
}

engine::Routine SoundManager::LoadAndPlay(std::string path) {
    engine::Engine& engine = GetEngine();
    std::unique_ptr<engine::WebRequest> request = engine.GetWeb().Get("file://" + path);
    // The condition captures a plain pointer because a unique_ptr can't be copied. It stays valid
    // since the routine holds the request throughout the wait.
    engine::WebRequest* loading = request.get();
    co_await engine::WaitUntil([loading] { return loading->IsDone(); });
    if (!request->Succeeded()) {
        engine::Log::Error("SoundManager: cannot load " + path + ": " + request->Error());
        co_return;
    }
    engine::AudioClip clip = engine::LoadAudioClip(engine, path);
    // Routines run one after another on the main thread, so two loads that finish in the
    // same frame still take two different idle sources.
    engine::AudioSource* source = nullptr;
    // Handles whose source is gone give null and are skipped.
    for (const auto& handle : sourceList)
        if (engine::AudioSource* known = handle.Get(); known && !known->IsPlaying()) {
            source = known;
            break;
        }
    // The pool grows only when no known source is idle: three overlapping sounds need three
    // sources, and a fourth started after one has ended reuses that one.
    if (!source) {
        source = &GetGameObject().AddComponent<engine::AudioSource>();
        sourceList.emplace_back(source);
    }
    source->clip = clip;
    source->loop = false;
    source->volume = 1;
    source->Play();
}

} // namespace hex::ui
