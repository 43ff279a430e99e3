#pragma once

#include "app/CommandLine.h"
#include "platform/engine/backend/sdl/Window.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hex::app {

// The window's size, position and full-screen state between runs, in a small JSON file of
// the state folder. The file belongs to this desktop, not to the saved game. Where earlier
// versions kept it (the data folder) is read while the state folder has none, and the old
// file goes once the new one is written.
class WindowMemory {
public:
    static constexpr const char* kFileName = "window.json";

    explicit WindowMemory(std::filesystem::path stateFolder, std::filesystem::path oldFolder = {});

    // The placement of the last run; none (with a log line when the file is unreadable)
    // when there is none to use.
    std::optional<engine::WindowPlacement> Load() const;
    // Replaces the file in one step, so a crash leaves the old placement or the new one; a
    // file that already holds this placement is left as it is.
    bool Save(const engine::WindowPlacement& placement) const;

    const std::filesystem::path& FilePath() const { return file; }

private:
    // Writes `text` beside the file and renames it over the file.
    bool Replace(const std::string& text) const;

    std::filesystem::path file;
    std::filesystem::path oldFile; // empty when it is the same
};

// The window of this start: the size of --window when given, else the remembered one, else
// the default; the remembered position; full screen when asked for or remembered. The
// window clamps all of it to the displays there are now.
engine::WindowOptions
DesktopWindowOptions(const AppOptions& options,
                     const std::optional<engine::WindowPlacement>& remembered);

} // namespace hex::app
