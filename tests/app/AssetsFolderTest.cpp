/*
 * Builds small folder trees under a temporary root and checks which candidate FindAssetsFolder
 * picks, or what error text it leaves when it picks none. Each test fills an AssetsCandidates in
 * the order flag, environment, binary path, source tree, where an empty path means that candidate
 * was not given. Success shows in the returned optional, failure in the string passed by
 * reference.
 */
#include "app/AssetsFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace hex::app {
namespace {

using testing::TempFolder;

// An assets folder as the game needs it: levels and sprites.
std::filesystem::path MakeAssets(const std::filesystem::path& folder) {
    // create_directories also makes missing parents, so a deep folder such as
    // prefix/share/hexmosaic needs no set-up.
    std::filesystem::create_directories(folder / "Level");
    std::filesystem::create_directories(folder / "sprites");
    return folder;
}

TEST(AssetsFolder, TheFirstPlaceThatHoldsAssetsWins) {
    TempFolder root;
    const auto flag = MakeAssets(root / "flag");
    const auto environment = MakeAssets(root / "environment");
    const auto installed = MakeAssets(root / "prefix/share/hexmosaic");
    const auto source = MakeAssets(root / "source");
    // Only a path: no binary is created. The installed folder follows from it,
    // prefix/bin/hexmosaic leading to prefix/share/hexmosaic.
    const auto binary = root / "prefix/bin/hexmosaic";
    struct Case {
        const char* what;
        AssetsCandidates candidates;
        std::filesystem::path expected;
    };
    // All four folders stay on disk throughout, so each row takes the previous winner out of the
    // candidates. The last row does it with a binary path that has no share folder beside it.
    const Case cases[] = {
        {"the flag first", {flag, environment, binary, source}, flag},
        {"then the environment", {"", environment, binary, source}, environment},
        {"then ../share/hexmosaic beside the binary", {"", "", binary, source}, installed},
        {"then the source tree", {"", "", root / "elsewhere/bin/hexmosaic", source}, source},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = FindAssetsFolder(c.candidates, error);
        ASSERT_TRUE(found.has_value()) << c.what << ": " << error;
        EXPECT_EQ(*found, c.expected) << c.what;
    }
}

TEST(AssetsFolder, AFlagWithoutAssetsFailsThoughOtherPlacesHaveThem) {
    TempFolder root;
    std::filesystem::create_directories(root / "half/Level"); // no sprites: not assets
    // The environment and source folders are complete, so the failure shows that a given flag ends
    // the search.
    AssetsCandidates candidates{root / "half", MakeAssets(root / "env"), root / "bin/hexmosaic",
                                MakeAssets(root / "src")};
    std::string error;
    EXPECT_FALSE(FindAssetsFolder(candidates, error).has_value());
    EXPECT_EQ(error,
              "--assets " + (root / "half").string() + ": no assets there (Level/ and sprites/)");
}

TEST(AssetsFolder, NoAssetsAnywhereNamesEveryPlaceTried) {
    TempFolder root;
    std::filesystem::create_directories(root / "half/Level"); // no sprites: not assets
    AssetsCandidates candidates{"", root / "half", root / "bin/hexmosaic", root / "src"};
    std::string error;
    EXPECT_FALSE(FindAssetsFolder(candidates, error).has_value());
    // The list comes from AssetsPlaces itself; the share folder is checked apart below, in case
    // the list lacks it.
    for (const auto& place : AssetsPlaces(candidates))
        EXPECT_NE(error.find(place.string()), std::string::npos) << error;
    EXPECT_NE(error.find((root / "share/hexmosaic").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--assets"), std::string::npos) << error;
}

} // namespace
} // namespace hex::app
