#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hex::engine {
class Engine;
}

namespace hex::app {

// Where the program may find its assets, in the order they are tried: the --assets flag,
// $HEXMOSAIC_ASSETS, ../share/hexmosaic beside the binary (an installed copy), then the
// source tree the binary was built from. Empty entries are not asked; a flag that is given is
// the only place asked.
struct AssetsCandidates {
    std::filesystem::path flag;
    std::filesystem::path environment;
    std::filesystem::path executable; // the binary's own path
    std::filesystem::path sourceTree;
};

// The places tried, in order, without the ones not given.
std::vector<std::filesystem::path> AssetsPlaces(const AssetsCandidates& candidates);

// The first place that holds the game's assets (its levels and sprites), made absolute, or
// none. `error` then names every place tried.
std::optional<std::filesystem::path> FindAssetsFolder(const AssetsCandidates& candidates,
                                                      std::string& error);

// The candidates of this process: the flag's value, the environment, /proc/self/exe and the
// source tree recorded at build time.
AssetsCandidates ProcessAssetsCandidates(const std::string& flag);

// Finds the assets folder and points the engine's resources and the application at it.
// False, with one line on stderr naming the places tried, when there is none.
bool UseAssetsFolder(const std::string& flag, engine::Engine& engine);

} // namespace hex::app
