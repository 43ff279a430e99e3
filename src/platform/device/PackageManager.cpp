/*
 * Combines a fixed list of package ids given at start with a list kept on disk that grows through
 * Install. The disk list is read again for each query and each install, so nothing read from it is
 * held between calls. Ids are checked both when read and when installed, which keeps malformed
 * ones out of the result of Kept and out of what Install writes.
 */
#include "platform/device/PackageManager.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace hex::device {

bool IsPackageId(std::string_view id) {
    // Plain ASCII ranges keep the answer independent of the locale; "com.a_1" passes, "com.a-1"
    // does not.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
    });
}

SimulatedPackageManager::SimulatedPackageManager(std::vector<std::string> atStart,
                                                 std::filesystem::path dataFolder)
    : given(std::move(atStart)), path(std::move(dataFolder) / kFileName) {}

std::vector<std::string> SimulatedPackageManager::Kept() const {
    std::vector<std::string> kept;
    const std::optional<std::string> text = engine::Resources::ReadDataFile(path, "Packages");
    if (!text)
        return kept;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("Packages: \"" + path.string() + "\" is not a list of package ids");
        return kept;
    }
    for (const auto& entry : json) {
        if (entry.is_string() && IsPackageId(entry.get<std::string>()))
            kept.push_back(entry.get<std::string>());
        else
            engine::Log::Warning("Packages: skipped an entry that is no package id");
    }
    return kept;
}

std::vector<std::string> SimulatedPackageManager::GetInstalledApplications() const {
    std::vector<std::string> all = given;
    for (std::string& id : Kept()) {
        // Compared with the growing result and not just the given list, so an id repeated in the
        // file is also returned once.
        if (std::find(all.begin(), all.end(), id) == all.end())
            all.push_back(std::move(id));
    }
    return all;
}

bool SimulatedPackageManager::Install(const std::string& id) {
    if (!IsPackageId(id)) {
        engine::Log::Warning("Packages: refused to install a package without a valid id");
        return false;
    }
    std::vector<std::string> kept = Kept();
    // Already kept counts as success and skips the write. An id that is only in the given list is
    // still added to the file.
    if (std::find(kept.begin(), kept.end(), id) != kept.end())
        return true;
    kept.push_back(id);
    // The kept ids are ASCII by the check above, so dump cannot meet invalid UTF-8 and throw.
    std::string text = nlohmann::json(kept).dump(2);
    std::string error;
    if (!WriteTextAtomically(path, text, error)) {
        engine::Log::Error("Packages: " + error);
        return false;
    }
    engine::Log::Info("Packages: installed " + id);
    return true;
}

} // namespace hex::device
