// Frames while a 4 MiB promotion picture downloads, beside idle frames of the same host: the
// download's byte budget per frame should keep its frames as flat as idle ones.
#include "platform/engine/services/Log.h"
#include "promo/AssetDownloader.h"
#include "promo/PromoFixtures.h"
#include "promo/PromoServer.h"
#include "support/TestHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

namespace hex::promo {
namespace {

using Clock = std::chrono::steady_clock;

// 1 KiB short of 4 MiB, which is 4,193,280 bytes.
constexpr std::size_t kPictureBytes = 4 * 1024 * 1024 - 1024;

// Takes the list by value because it sorts it. The list must hold at least one frame, as the size
// minus one and back() have no meaning on an empty one.
void Report(benchmark::State& state, std::vector<double> frameMs) {
    std::sort(frameMs.begin(), frameMs.end());
    auto at = [&](double q) {
        // With 300 samples at(0.5) reads index 150. The minimum keeps a fraction of 1 from reading
        // past the end.
        return frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(q * frameMs.size()))];
    };
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frameMs.back();
}

// One frame paced as the game's loop paces it; returns the frame's work in milliseconds.
double Frame(hex::testing::TestHost& host) {
    auto start = Clock::now();
    host.Step();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The wait counts from the start of the frame, so a short step is filled up to about 16.7 ms
    // and a longer one gets no extra sleep. ms is taken before it and holds the work alone.
    std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
    return ms;
}

void BM_IdleFrames(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    hex::testing::TestHost host;
    // The downloader is created here too, so that both benchmarks step a host with the same parts
    // and differ only in the download.
    AssetDownloader::Instance();
    std::vector<double> frameMs;
    for (auto _ : state) {
        // 60 frames in each of 5 iterations give 300 samples.
        for (int i = 0; i < 60; ++i)
            frameMs.push_back(Frame(host));
    }
    Report(state, std::move(frameMs));
}
BENCHMARK(BM_IdleFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FramesDuringA4MiBDownload(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    std::string picture = testing::SmallPng();
    // A small PNG is padded at its end to the full size, so the data still begins as a picture.
    picture.resize(kPictureBytes, 'x');
    testing::PromoServer server;
    // The handler refers to picture without copying it. picture is declared before the server and
    // therefore outlives it.
    server.Routes().Get("/pic/big.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(picture, "image/png");
    });
    server.Start();
    hex::testing::TestHost host;
    AssetDownloader* downloader = AssetDownloader::Instance();
    std::vector<double> frameMs;
    int cached = 0;
    int run = 0;
    for (auto _ : state) {
        // The run number gives each iteration an address of its own, so a picture cached earlier
        // cannot stand in for the download.
        std::string url = server.Url("/pic/big.png?run=" + std::to_string(run++));
        downloader->StartDownload(url, [&](const std::string&) { ++cached; });
        auto deadline = Clock::now() + std::chrono::seconds(30);
        // Frames are collected only while the download runs. The 30 second limit keeps a stalled
        // one from hanging the benchmark.
        while (downloader->isRunning && Clock::now() < deadline)
            frameMs.push_back(Frame(host));
        std::filesystem::remove(downloader->CachePath(url));
    }
    // Reaches 5 when the callback has run once in each iteration. A lower number means that some
    // frames belong to downloads that did not complete.
    state.counters["cached"] = cached;
    Report(state, std::move(frameMs));
}
BENCHMARK(BM_FramesDuringA4MiBDownload)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hex::promo

BENCHMARK_MAIN();
