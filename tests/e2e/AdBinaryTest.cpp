/*
 * Runs the game's own program with advertising switched on and judges it from outside, by its exit
 * code, printed output, written JSON files and a screenshot. AdServer plays the web side: the game
 * fetches its parameters from one address, and those parameters name a second address for the
 * check. A script file decides how the simulated ad network answers. The data folder then holds
 * the calls and events to compare.
 */
#include "GameRun.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "support/TempFolder.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace hex::testing {
namespace {

// The online parameters and the check answer, served on 127.0.0.1.
class AdServer {
public:
    // The order matters: the handlers are set before listening starts, and the port is known only
    // after binding. The parameters come last because they contain the check address, which needs
    // that port.
    AdServer() {
        server.Get("/params", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(params.dump(), "application/json");
        });
        server.Get("/check", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content("0", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returns to the test only when the server loop is running, so the game can be started
        // straight away.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        params = {{"ad_provider", "admob=1;vg=1"},
                  {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
                  {"banner_opts", "admob_b=10"},
                  {"admob_ids", "admob_b=e2e-banner;admob_f=e2e-interstitial"},
                  {"vg_ids", "vg_v=e2e-video"},
                  {"ip_filter", "exe=1;check=" + base + "/check"}};
        paramsUrl = base + "/params";
    }
    ~AdServer() {
        // The thread leaves its loop when the server stops, so stopping must come before the join.
        // Destroying a thread that was not joined would end the whole test program.
        server.stop();
        thread.join();
    }

    nlohmann::json params;
    std::string paramsUrl;
    // Atomic because the handlers count on the server's threads while the test reads the number on
    // its own.
    std::atomic<int> requests = 0;

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(AdBinary, SimulatedDeviceFetchesParametersChecksAndShowsTheScriptedBanner) {
    TempFolder folder;
    AdServer server;
    // The first banner load fails with "no fill" and the second succeeds, so the run has to show a
    // retry and not just a lucky first load.
    std::ofstream(folder / "script.json")
        << R"({"admob": {"banner": {"loads": ["fail:no fill", "fill"], "delay": 0.2}}})";
    const std::string shot = (folder / "banner.png").string();
    GameRun run = RunGame("--headless --realtime --frames 150 --seed 3 --device android-sim"
                          " --online-config " +
                          server.paramsUrl + " --ad-script " + (folder / "script.json").string() +
                          " --data-dir " + (folder / "data").string() + " --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(server.requests, 2) << "the parameters and one check";

    std::vector<std::string> admob;
    // An entry is either an event or a call. The event name is taken if there is one, otherwise
    // the call name, which gives one list in order of time.
    for (const auto& entry : ReadJson(folder / "data" / "ad-networks.json"))
        if (entry["net"] == "admob")
            admob.push_back(entry.value("event", entry.value("call", "")));
    // The failed load is followed by a new BannerView and a second LoadAd: a retry makes a fresh
    // banner instead of loading the old one again.
    const std::vector<std::string> expected = {"BannerView",
                                               "BannerView.LoadAd",
                                               "load_banner",
                                               "InterstitialAd",
                                               "InterstitialAd.LoadAd",
                                               "load_interstitial",
                                               "OnAdFailedToLoad",
                                               "BannerView",
                                               "BannerView.LoadAd",
                                               "load_banner",
                                               "OnAdLoaded",
                                               "BannerView.Hide",
                                               "BannerView.Show",
                                               "OnAdLoaded"};
    // Compares the first 14 entries and ignores later ones, as their number depends on how the run
    // goes on. The min keeps a shorter list from being read past its end; it then simply fails the
    // comparison.
    EXPECT_EQ(std::vector<std::string>(admob.begin(),
                                       admob.begin() + std::min(admob.size(), expected.size())),
              expected);
    auto analytics = ReadJson(folder / "data" / "analytics.json");
    ASSERT_TRUE(analytics.is_array());
    EXPECT_EQ(analytics[0]["call"], "init");

    auto image = engine::LoadPixelImage(shot);
    ASSERT_TRUE(image.has_value());
    // The banner strip of "Test network 1" along the bottom edge.
    engine::Color strip = image->At(600, 1275);
    // Limits on red and blue accept a range of warm colours, so the check does not hang on one
    // exact pixel value.
    EXPECT_GT(strip.r, 0.7f);
    EXPECT_LT(strip.b, 0.4f);
}

TEST(AdBinary, DesktopMakesNoRequestAndReadsNoScript) {
    TempFolder folder;
    AdServer server;
    // No --device is given, so this is a desktop run. The script path does not exist, yet the run
    // must end with 0: the flag is reported as not read, and the file is not needed.
    GameRun run =
        RunGame("--headless --realtime --frames 90 --online-config " + server.paramsUrl +
                " --ad-script /nonexistent/script.json --data-dir " + folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(server.requests, 0);
    EXPECT_NE(run.output.find("is not read"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "ad-networks.json"));
}

TEST(AdBinary, BadScriptEndsBeforeTheFirstFrameWithExitCode2) {
    TempFolder folder;
    // "fill" is a valid word and "soon" is not. It stands at index 1, which is the loads[1] in the
    // expected message.
    std::ofstream(folder / "bad.json") << R"({"admob": {"banner": {"loads": ["fill", "soon"]}}})";
    GameRun run = RunGame("--headless --frames 5 --device android-sim --ad-script " +
                          (folder / "bad.json").string() + " --data-dir " + folder.Path().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.json: $.admob.banner.loads[1]: unknown word"), std::string::npos)
        << run.output;
    // A run that starts prints its random seed, so the missing line shows that the script was
    // refused before that point.
    EXPECT_EQ(run.output.find("random seed"), std::string::npos) << "no frame ran";
}

} // namespace
} // namespace hex::testing
