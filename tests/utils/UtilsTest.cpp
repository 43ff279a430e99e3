/*
 * Checks the static helpers of Utils one by one: random numbers, clock, picture loading, integer
 * parsing, splitting, digests, files and installed packages. Helpers that lean on the engine run
 * inside a TestHost, which supplies the generator, clock, scene and routines, while file tests
 * work in a TempFolder of their own. Many tests walk a table of cases and print the input on
 * failure, so a broken case can be told from its neighbours. The package tests share the static
 * list Utils::allInstalledPackages, so each sets it first and leaves it empty.
 */
#include "utils/Utils.h"

#include "platform/device/Device.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace hex::utils {
namespace {

using engine::LogCapture;

// The span only points into the text, so the characters must outlive it; the string literals
// passed here do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison instead of an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A real 3 x 2 PNG picture.
std::string SmallPng() {
    const std::string hex = "89504e470d0a1a0a0000000d49484452000000030000000208060000009d74661a0000"
                            "001149444154789c63f8cfc0f01f86199039009b7e0bf572b0b93c0000000049454e"
                            "44ae426082";
    std::string bytes;
    // Two hex digits make one byte ("0a" gives 10), so the text must have an even number of
    // digits.
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string Svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\"><rect width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"#3070f0\"/></svg>";
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line runs. The folder must already exist.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Utils_GetRandomInt, DrawsFromTheEngineGenerator) {
    testing::TestHost host;
    host.GetEngine().GetRandom().SetSeed(77);
    std::vector<int> drawn;
    for (int i = 0; i < 200; ++i) {
        int value = Utils::GetRandomInt(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        drawn.push_back(value);
    }
    // A second generator with the same seed must repeat all 200 values in order. That holds only
    // if each call takes exactly one Range(0, 6) draw from the engine's generator.
    engine::Random same(77);
    for (int value : drawn)
        EXPECT_EQ(value, same.Range(0, 6));
    EXPECT_EQ(Utils::GetRandomInt(1), 0);
}

TEST(Utils_GetUnixTime, CountsWholeSecondsOfTheEngineClock) {
    testing::TestHost host;
    engine::Clock& clock = host.GetEngine().GetClock();
    struct Case {
        std::chrono::milliseconds sinceEpoch;
        std::int64_t expected;
    };
    // Part seconds are dropped, not rounded: 59'999 ms gives 59. The last case, 4'102'444'800
    // seconds, is beyond a 32-bit signed integer and needs the 64-bit result.
    for (const Case& c :
         {Case{std::chrono::milliseconds(59'000), 59}, Case{std::chrono::milliseconds(59'999), 59},
          Case{std::chrono::milliseconds(0), 0},
          Case{std::chrono::milliseconds(1'714'558'830'500), 1'714'558'830},
          Case{std::chrono::milliseconds(4'102'444'800'000), 4'102'444'800}}) {
        clock.SetFixed(engine::Clock::TimePoint(c.sinceEpoch));
        EXPECT_EQ(Utils::GetUnixTime(), c.expected) << c.sinceEpoch.count();
    }
}

// The image, and a component of its own to run the routine, as a list item would.
struct TextureScene {
    // Must stay the first member: the two references below are initialised from its scene, and
    // members are built in order of declaration.
    testing::TestHost host;
    engine::GameObject& owner = host.GetScene().CreateGameObject("Dialog");
    engine::Image& image = host.GetScene().CreateGameObject("Icon").AddComponent<engine::Image>();

    // The routine runs on a new component of `owner`, not on the image it fills. By the end of the
    // steps the tests expect the load to have finished or failed.
    void Load(const std::string& address) {
        owner.AddComponent<engine::Image>().StartRoutine(Utils::SetTexture(&image, address));
        host.Step(3);
    }
};

TEST(Utils_SetTexture, ShowsTheWholePictureOfALocalFile) {
    testing::TempFolder folder;
    WriteFile(folder / "icon.png", SmallPng());
    WriteFile(folder / "pic.svg", Svg(72, 30));
    struct Case {
        std::string address;
        std::filesystem::path file;
        engine::Vector2 size;
    };
    for (const Case& c :
         {Case{(folder / "icon.png").string(), folder / "icon.png", {3, 2}},
          Case{"file://" + (folder / "pic.svg").string(), folder / "pic.svg", {72, 30}}}) {
        TextureScene scene;
        LogCapture log;
        scene.Load(c.address);
        // Stops the test on null, since the next lines dereference the sprite.
        ASSERT_NE(scene.image.sprite, nullptr) << c.address;
        EXPECT_EQ(scene.image.sprite->path, c.file.string());
        EXPECT_EQ(scene.image.sprite->size, c.size);
        EXPECT_TRUE(log.Lines().empty()) << c.address;
    }
    // The same picture again is the same sprite.
    TextureScene scene;
    scene.Load((folder / "icon.png").string());
    const engine::Sprite* first = scene.image.sprite;
    scene.image.sprite = nullptr;
    scene.Load("file://" + (folder / "icon.png").string());
    EXPECT_EQ(scene.image.sprite, first);
}

TEST(Utils_SetTexture, UnreadableFileOrNoPictureLeavesTheImageAsItWas) {
    testing::TempFolder folder;
    WriteFile(folder / "notes.png", "just some text");
    // Declared outside the loop so that it outlives every scene whose image points at it.
    const engine::Sprite before{"UI", "placeholder", "", {10, 10}, 0};
    struct Case {
        std::string address;
        const char* logged;
    };
    for (const Case& c : {Case{(folder / "missing.png").string(), "missing.png"},
                          Case{(folder / "notes.png").string(), "notes.png"}}) {
        TextureScene scene;
        scene.image.sprite = &before;
        LogCapture log;
        scene.Load(c.address);
        EXPECT_EQ(scene.image.sprite, &before) << c.address;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.address;
    }
}

TEST(Utils_SetTexture, ImageGoneBeforeThePictureArrivesIsLeftAlone) {
    testing::TempFolder folder;
    WriteFile(folder / "icon.png", SmallPng());
    TextureScene scene;
    // Started by hand because Load would step the host at once, and the image has to be destroyed
    // between start and first step.
    scene.owner.AddComponent<engine::Image>().StartRoutine(
        Utils::SetTexture(&scene.image, (folder / "icon.png").string()));
    scene.host.GetScene().Destroy(scene.image.GetGameObject());
    scene.host.Step(3);
    // The routine must have ended, not be still waiting for an image that is gone.
    EXPECT_EQ(scene.host.GetEngine().GetRoutines().RunningCount(), 0);
}

TEST(Utils_ParserInt, ReadsDecimalIntegersOrGivesTheDefault) {
    struct Case {
        const char* text;
        int expected;
    };
    // The default is 5 and no valid text here reads as 5, so a 5 means the text was rejected.
    // Spaces around the number are accepted, but the rest must be a whole number that fits an int:
    // 2147483647 passes, 2147483648 does not. The lowest int is written as a subtraction because
    // 2147483648 is no int literal.
    const std::vector<Case> cases = {
        {"12", 12},
        {"-7", -7},
        {"+8", 8},
        {"  42\t\n", 42},
        {"007", 7},
        {"12x", 5},
        {"x12", 5},
        {"", 5},
        {"   ", 5},
        {"-", 5},
        {"+", 5},
        {"+-3", 5},
        {"1 2", 5},
        {"3.0", 5},
        {"0x10", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 5},
        {"1,000", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::ParserInt(c.text, 5), c.expected) << c.text;
}

// Text with n commas gives n + 1 parts, so "," gives two empty ones, and spaces are kept. Empty
// text gives no list at all, not a list with one empty part.
TEST(Utils_SplitStr, KeepsEmptyPartsAndGivesNoneForEmptyText) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(Utils::SplitStr(""), std::nullopt);
    EXPECT_EQ(Utils::SplitStr("a,,b"), (Parts{"a", "", "b"}));
    EXPECT_EQ(Utils::SplitStr("admob"), (Parts{"admob"}));
    EXPECT_EQ(Utils::SplitStr(","), (Parts{"", ""}));
    EXPECT_EQ(Utils::SplitStr("a, b,"), (Parts{"a", " b", ""}));
}

TEST(Utils_Md5Sum, MatchesKnownDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The 80-character text is longer than one 64-byte MD5 block, and the last case is a single
    // UTF-8 character hashed as its two bytes.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::Md5Sum(c.text), c.digest) << c.text;
}

TEST(Utils_CreateFile, CreatesTheFolderAndReplacesTheFileWhole) {
    testing::TempFolder folder;
    std::string path = (folder / "cache/icons/abc.png").string();
    LogCapture log;
    Utils::CreateFile(path, Bytes("first, longer contents"));
    EXPECT_TRUE(log.Contains("CreateFile file path = " + path));
    EXPECT_TRUE(log.Contains("CreateFile folder = " + (folder / "cache/icons").string()));
    EXPECT_TRUE(Utils::isFileExists(path));
    // Shorter than the first contents, so any tail left from them would show in the comparison.
    Utils::CreateFile(path, Bytes("second"));
    EXPECT_EQ(ReadFile(path), "second");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "cache/icons"), {}), 1);
}

TEST(Utils_CreateFile, UnwritablePlaceIsLoggedNotThrown) {
    testing::TempFolder folder;
    // A regular file stands where a folder is needed, so "blocker/sub" cannot be created. An
    // exception escaping CreateFile would fail the test.
    std::ofstream(folder / "blocker") << "x";
    LogCapture log;
    Utils::CreateFile((folder / "blocker/sub/file.bin").string(), Bytes("data"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CreateFile"));
    EXPECT_FALSE(Utils::isFileExists((folder / "blocker/sub/file.bin").string()));
}

TEST(Utils_Files, FolderIsNotAFile) {
    testing::TempFolder folder;
    Utils::CreateFolder((folder / "a/b").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b"));
    EXPECT_FALSE(Utils::isFileExists((folder / "a/b").string()));
    EXPECT_FALSE(Utils::isFileExists((folder / "missing").string()));
}

TEST(Utils_IsPackageInstalled, IsExactAndCaseSensitive) {
    Utils::allInstalledPackages = {"com.example.app", "org.hexmosaic.game"};
    EXPECT_TRUE(Utils::IsPackageInstalled("com.example.app"));
    EXPECT_FALSE(Utils::IsPackageInstalled("com.example.App"));
    EXPECT_FALSE(Utils::IsPackageInstalled("com.example"));
    EXPECT_FALSE(Utils::IsPackageInstalled(""));
    // The list is static and outlives the test, so it is emptied for the tests that follow.
    Utils::allInstalledPackages.clear();
}

TEST(Utils_GetAllPackages, RefreshesTheSharedListFromTheDevice) {
    testing::TempFolder folder;
    device::DeviceSettings settings;
    settings.kind = device::DeviceKind::AndroidSim;
    settings.dataFolder = folder.Path();
    settings.installedPackages = {"com.example.one", "com.example.two"};
    Utils::allInstalledPackages = {"stale"};
    {
        // The inner scope ends this device before the desktop one is made; GetAllPackages takes no
        // argument, so the device that exists decides its answer.
        device::Device device(settings, {});
        const std::vector<std::string>& list = Utils::GetAllPackages();
        // The result is the shared list itself, not a copy, which is why IsPackageInstalled sees
        // the refreshed names.
        EXPECT_EQ(&list, &Utils::allInstalledPackages);
        EXPECT_EQ(list, settings.installedPackages);
        EXPECT_TRUE(Utils::IsPackageInstalled("com.example.two"));
    }
    // The settings still name two packages, so the empty list comes from the change of kind alone.
    settings.kind = device::DeviceKind::Desktop;
    device::Device desktop(settings, {});
    EXPECT_TRUE(Utils::GetAllPackages().empty());
}

} // namespace
} // namespace hex::utils
