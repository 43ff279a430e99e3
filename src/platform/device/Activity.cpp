/*
 * Counts each request to leave the screen, records it if a folder was given, and then minimises
 * the window through the supplied callback.
 */
#include "platform/device/Activity.h"

#include "platform/engine/services/Log.h"

#include <cmath>

namespace hex::device {

WindowActivity::WindowActivity(std::function<void()> minimiseWindow,
                               const std::filesystem::path& recordFolder)
    : minimise(std::move(minimiseWindow)) {
    // With an empty folder, record stays null and moves are counted but not written.
    if (!recordFolder.empty())
        record = std::make_unique<JsonRecordFile>(recordFolder / kRecordFile);
}

void WindowActivity::MoveTaskToBack() {
    engine::Log::Info("Activity: moveTaskToBack(true)");
    ++moves;
    if (record) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // Rounds to milliseconds: 12.34567 becomes 12.346.
        entry["t"] = std::round(GameSeconds() * 1000) / 1000;
        entry["call"] = "moveTaskToBack";
        entry["args"] = nlohmann::ordered_json::array({true});
        record->Add(std::move(entry));
    }
    // Calling an empty std::function would throw.
    if (minimise)
        minimise();
}

void WindowActivity::Flush() {
    if (record)
        record->Flush();
}

} // namespace hex::device
