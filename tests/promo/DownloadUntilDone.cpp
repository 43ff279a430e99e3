// Downloads the promotion pictures named on the command line into a data folder with the
// game's downloader and frame loop, then exits 0; the crash test kills it on the way.
//   hex_promo_download_child DATA_FOLDER URL...
#include "platform/engine/services/Log.h"
#include "promo/AssetDownloader.h"
#include "support/TestHost.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    hex::engine::Log::SetConsoleEnabled(false);
    hex::testing::TestHost host({.dataFolder = argv[1]});
    hex::promo::AssetDownloader* downloader = hex::promo::AssetDownloader::Instance();
    for (int i = 2; i < argc; ++i)
        downloader->StartDownload(argv[i], {});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((downloader->isRunning || !downloader->taskList.empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        // Paced as the game's frames are, so a picture takes many frames.
        auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16'667);
        host.Step();
        std::this_thread::sleep_until(next);
    }
    host.Step();
    return downloader->taskList.empty() && !downloader->isRunning ? 0 : 1;
}
