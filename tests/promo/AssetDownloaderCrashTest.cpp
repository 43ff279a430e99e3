// The game killed with SIGKILL at random moments of large promotion downloads, many times
// over one data folder: every cache file left is the whole picture and decodes.
#include "platform/engine/backend/sdl/PixelImage.h"
#include "promo/PngWriter.h"
#include "promo/PromoServer.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace hex::promo {
namespace {

constexpr int kPictures = 24;
constexpr int kKills = 16;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The game on a simulated phone, headless at the real frame pace, until it is killed.
pid_t StartChild(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return child;
}

bool Streaming(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().ends_with(".download"))
            return true;
    return false;
}

bool IsCacheName(const std::string& name) {
    return name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Every cache file is one of the served pictures, whole, and decodes.
void ExpectOnlyWholePictures(const std::filesystem::path& folder, const std::string& picture,
                             int run) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (!IsCacheName(name))
            continue;
        ASSERT_EQ(ReadFile(entry.path()), picture) << "run " << run << ": " << name;
        auto decoded = engine::LoadPixelImage(entry.path().string());
        ASSERT_TRUE(decoded) << "run " << run << ": " << name;
        ASSERT_EQ(decoded->width, 400);
    }
}

TEST(AssetDownloader_Crash, KilledDownloadsLeaveOnlyWholePictures) {
    const std::string picture = testing::NoisePng(400, 400, 11); // about 480 KB
    std::string icons;
    for (int i = 0; i < kPictures; ++i)
        icons += std::string(i ? "," : "") + "\"" + std::to_string(i) + ".png\"";
    const std::string conf = R"({"show":"true","icon":[)" + icons + R"(],"app":[]})";
    testing::PromoServer server;
    server.Routes().Get("/remote_config/conf/org.hexmosaic.game.conf",
                        [&](const httplib::Request&, httplib::Response& res) {
                            res.set_content(conf, "application/json");
                        });
    server.Routes().Get(R"(/remote_config/icon/(\d+)\.png)",
                        [&](const httplib::Request&, httplib::Response& res) {
                            res.set_content(picture, "image/png");
                        });
    server.AnswerAdCheck();
    server.Start();
    hex::testing::TempFolder folder;
    const std::filesystem::path params = folder.Path() / "params.json";
    std::ofstream(params) << server.OwnPromotionParams();
    const std::vector<std::string> arguments = {
        HEXMOSAIC_BINARY, "--data-dir", folder.Path().string(), "--device", "android-sim",
        "--promo-server", server.Url("/"), "--online-config", params.string(), "--headless"};

    std::mt19937 random(20261224);
    int killedMidway = 0;
    for (int run = 0; run < kKills; ++run) {
        pid_t child = StartChild(arguments);
        ASSERT_GT(child, 0);
        // Once a download is streaming (the game starts at its own speed), a random moment.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Streaming(folder.Path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            killedMidway += entry.path().filename().string().ends_with(".download");
        ExpectOnlyWholePictures(folder.Path(), picture, run);
    }
    // Most kills land in the middle of a download, leaving its temporary file behind.
    EXPECT_GT(killedMidway, kKills / 2);

    // A run left alone finishes the rest and clears the unfinished temporary files.
    auto cachedAndClean = [&] {
        int cached = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".download"))
                return false;
            cached += IsCacheName(name);
        }
        return cached == kPictures;
    };
    pid_t child = StartChild(arguments);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!cachedAndClean() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(cachedAndClean());
    ExpectOnlyWholePictures(folder.Path(), picture, kKills);
}

} // namespace
} // namespace hex::promo
