#include "platform/device/SoundPlayer.h"

#include "platform/engine/Log.h"

#include <fstream>
#include <iterator>

namespace hex::device {

bool MemorySoundPlayer::Preload(const std::filesystem::path& path) {
    bytes.clear();
    std::ifstream file(path, std::ios::binary);
    if (file)
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    if (!file || bytes.empty()) {
        engine::Log::Error("Sound player: cannot load \"" + path.string() + "\"");
        bytes.clear();
        return false;
    }
    return true;
}

void MemorySoundPlayer::Play() {
    if (bytes.empty())
        return;
    ++plays;
    if (play)
        play(bytes);
}

} // namespace hex::device
