/*
 * Checks that a sound file is there; an error while looking counts as missing, since this overload
 * reports it without throwing.
 */
#include "platform/engine/services/AudioDevice.h"

#include "platform/engine/services/Log.h"

#include <system_error>

namespace hex::engine {

bool SoundFileExists(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return true;
    Log::Warning("Audio: no sound file " + path.string());
    return false;
}

} // namespace hex::engine
