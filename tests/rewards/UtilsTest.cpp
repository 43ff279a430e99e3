/*
 * Checks the Utils helpers for parsing, splitting, digests, files and installed packages, mainly
 * at their edges. File tests work in temporary folders and read the results back from disk, while
 * LogCapture shows what was reported. The package tests share the static list
 * Utils::allInstalledPackages, so they set it themselves before relying on it.
 */
#include "rewards/Utils.h"

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace hex::rewards {
namespace {

using engine::LogCapture;

// The span only points into the text, so the text must outlive it; the callers here pass string
// literals.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The default, 5, is not the value of any valid text in the table, so a wrongly refused number
// cannot pass unnoticed. Blanks around a number are accepted, but anything else beside the digits
// and one sign refuses the whole text.
TEST(Utils_ParserInt, ReadsDecimalIntegersOrGivesTheDefault) {
    struct Case {
        const char* text;
        int expected;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. One past the highest int gives the default instead of wrapping.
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

TEST(Utils_SplitStr, KeepsEmptyPartsAndGivesNoneForEmptyText) {
    using Parts = std::vector<std::string>;
    // Empty text has no parts at all, unlike ",", which has two empty ones. Spaces beside a comma
    // stay in their part.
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
    // The last text is one accented letter in two UTF-8 bytes, which shows that the digest is
    // taken over the bytes as given.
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
    // The second content is shorter than the first, so writing over the old file without
    // truncating it would leave a visible tail.
    Utils::CreateFile(path, Bytes("second"));
    EXPECT_EQ(ReadFile(path), "second");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "cache/icons"), {}), 1);
}

TEST(Utils_CreateFile, UnwritablePlaceIsLoggedNotThrown) {
    testing::TempFolder folder;
    // A plain file stands where a folder is needed, so creating the path below it must fail.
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
    // The list is static and outlives the test, so it is emptied for those that follow.
    Utils::allInstalledPackages.clear();
}

TEST(Utils_GetAllPackages, RefreshesTheSharedListFromTheDevice) {
    testing::TempFolder folder;
    device::DeviceSettings settings;
    settings.kind = device::DeviceKind::AndroidSim;
    settings.dataFolder = folder.Path();
    settings.installedPackages = {"com.example.one", "com.example.two"};
    // An entry the device does not have, to show that the list is replaced and not added to.
    Utils::allInstalledPackages = {"stale"};
    {
        device::Device device(settings, {});
        const std::vector<std::string>& list = Utils::GetAllPackages();
        // Compares addresses: the caller gets the shared list itself, not a copy.
        EXPECT_EQ(&list, &Utils::allInstalledPackages);
        EXPECT_EQ(list, settings.installedPackages);
        EXPECT_TRUE(Utils::IsPackageInstalled("com.example.two"));
    }
    settings.kind = device::DeviceKind::Desktop;
    // The inner block has already ended the first device. The settings still name two packages,
    // yet a desktop device must report none and so empty the list.
    device::Device desktop(settings, {});
    EXPECT_TRUE(Utils::GetAllPackages().empty());
}

} // namespace
} // namespace hex::rewards
