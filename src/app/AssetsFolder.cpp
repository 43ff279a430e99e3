/*
 * Settles which folder the game reads its assets from. ProcessAssetsCandidates gathers the
 * possible places, AssetsPlaces orders them, and FindAssetsFolder takes the first that passes
 * HoldsAssets. UseAssetsFolder runs that chain and hands the result to the engine, which stays
 * untouched when no folder is found.
 */
#include "app/AssetsFolder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace hex::app {

namespace {

// The error_code overloads do not throw, so a missing or unreadable folder simply counts as one
// without assets and the search goes on.
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "Level", error) &&
           std::filesystem::is_directory(folder / "sprites", error);
}

} // namespace

std::vector<std::filesystem::path> AssetsPlaces(const AssetsCandidates& candidates) {
    // A folder asked for by name is the only one: a wrong one is not quietly replaced.
    if (!candidates.flag.empty())
        return {candidates.flag};
    std::vector<std::filesystem::path> places;
    if (!candidates.environment.empty())
        places.push_back(candidates.environment);
    // The binary's own name is dropped first: /usr/bin/hexmosaic gives
    // /usr/bin/../share/hexmosaic, normalised to /usr/share/hexmosaic.
    if (!candidates.executable.empty())
        places.push_back((candidates.executable.parent_path() / ".." / "share" / "hexmosaic")
                             .lexically_normal());
    if (!candidates.sourceTree.empty())
        places.push_back(candidates.sourceTree);
    return places;
}

std::optional<std::filesystem::path> FindAssetsFolder(const AssetsCandidates& candidates,
                                                      std::string& error) {
    const auto places = AssetsPlaces(candidates);
    for (const auto& place : places)
        if (HoldsAssets(place)) {
            // Absolute, so file addresses built on it (sound effects) stay local paths.
            std::error_code failed;
            std::filesystem::path absolute = std::filesystem::absolute(place, failed);
            // When the absolute path cannot be formed, the place is still returned as it was
            // given, since its assets were found.
            return failed ? place : absolute.lexically_normal();
        }
    if (!candidates.flag.empty()) {
        error = "--assets " + candidates.flag.string() + ": no assets there (Level/ and sprites/)";
        return std::nullopt;
    }
    error = "no assets folder (with Level/ and sprites/) found; tried:";
    for (const auto& place : places)
        error += " " + place.string();
    error += ". Give one with --assets DIR or $HEXMOSAIC_ASSETS";
    return std::nullopt;
}

AssetsCandidates ProcessAssetsCandidates(const std::string& flag) {
    AssetsCandidates candidates;
    candidates.flag = flag;
    // getenv gives null for an unset variable, and a path must not be built from null; the entry
    // then stays empty and AssetsPlaces leaves it out.
    if (const char* environment = std::getenv("HEXMOSAIC_ASSETS"))
        candidates.environment = environment;
    std::error_code error;
    // A failed read, as on a system without /proc, yields an empty path, so the installed-copy
    // place is dropped instead of raising an exception.
    candidates.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    candidates.sourceTree = HEX_DEFAULT_ASSETS_DIR;
    return candidates;
}

bool UseAssetsFolder(const std::string& flag, engine::Engine& engine) {
    const auto candidates = ProcessAssetsCandidates(flag);
    std::string error;
    auto folder = FindAssetsFolder(candidates, error);
    if (!folder) {
        std::cerr << "hexmosaic: " << error << '\n';
        return false;
    }
    if (!candidates.environment.empty() && candidates.environment != *folder)
        engine::Log::Warning("no assets in $HEXMOSAIC_ASSETS (" + candidates.environment.string() +
                             "); using " + folder->string());
    engine::Log::Info("assets: " + folder->string());
    engine.GetResources().SetAssetsFolder(*folder);
    engine.GetApplication().SetStreamingAssetsPath(*folder);
    return true;
}

} // namespace hex::app
