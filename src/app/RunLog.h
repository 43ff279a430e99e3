#pragma once

#include "platform/engine/services/Log.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hex::app {

// How much a run says: warnings and errors on the console by default, information with
// --verbose or HEXMOSAIC_LOG=info, details too with HEXMOSAIC_LOG=debug. Every run's
// information (details when asked for) also goes to hexmosaic.log in the state folder, kept
// under kMaxBytes with one older part beside it.
struct RunLog {
    static constexpr const char* kFileName = "hexmosaic.log";
    static constexpr std::size_t kMaxBytes = 512 * 1024;

    // The console's level of a run: `environment` is $HEXMOSAIC_LOG (null when unset). A value
    // that is none of info and debug is named in `problem` and leaves the default.
    static engine::LogLevel ConsoleLevel(bool verbose, const char* environment,
                                         std::string& problem);

    // Sets the console's level and opens the log file in `folder`.
    static void SetUp(bool verbose, const std::filesystem::path& folder);
};

} // namespace hex::app
