// Pictures of the simulated ads for the docs: the home screen with a banner, an
// interstitial over the game screen, and a rewarded video mid-countdown.
//   hex_ad_screenshots OUTPUT_FOLDER
#include "ads/AdWorld.h"
#include "app/PlayScene.h"
#include "app/ShellScene.h"

#include <iostream>

namespace {

using hex::testing::CheckServer;
using hex::testing::TestHost;

// One simulated Android device with its own check server and the ad networks switched on. Each
// picture builds a new one, so nothing carries over from the picture before.
struct Shot {
    explicit Shot(const std::string& script) {
        hex::engine::Log::SetConsoleEnabled(false);
        // A set seed makes the random draws repeat from run to run.
        host.GetEngine().GetRandom().SetSeed(11);
        nlohmann::json params = {
            {"ad_provider", "admob=1;fb=1;vg=1"},
            {"ad_opts", "banner_on=1;full_on=1;video_on=1;rewardedvideo_on=1"},
            {"full_opts_extra", "times=1;video_cap=5;delay=0"},
            {"banner_opts", "admob_b=10"},
            {"full_opts", "fb_f=10"},
            {"video_opts", "vg_v=10"},
            {"admob_ids", "admob_b=ca-app-pub-test/6300978111"},
            {"fb_ids", "fb_f=IMG_16_9_APP_INSTALL#placement"},
            {"vg_ids", "vg_v=HEXMOSAIC-REWARDED-01"},
            {"ip_filter", "exe=1;check=" + server.Url()}};
        // The stream is a temporary, so the file is complete and closed before the device is
        // pointed at it.
        std::ofstream(host.DataFolder() / "params.json") << params.dump();
        hex::device::DeviceSettings settings;
        settings.kind = hex::device::DeviceKind::AndroidSim;
        settings.dataFolder = host.DataFolder();
        settings.onlineConfig = (host.DataFolder() / "params.json").string();
        std::string error;
        // A script that does not parse makes value() throw instead of giving a picture of the
        // wrong state.
        settings.adScript = hex::device::AdScript::Parse(script, "shot", error).value();
        link = std::make_unique<hex::device::EngineHost>(host.GetEngine());
        device = std::make_unique<hex::device::Device>(settings, link->Host());
    }
    // Counts in frames of 1/60 s: 0.2 s is 12 frames, 3 s is 180.
    void Wait(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            // Web answers arrive in real time while the game is stepped as fast as it can run, so
            // pending requests get a short real pause per frame.
            if (host.GetEngine().GetWeb().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step();
        }
    }

    // Members are destroyed in reverse order: the device goes before the link it was given, the
    // link before the host, and the server last.
    CheckServer server;
    TestHost host;
    std::unique_ptr<hex::device::EngineHost> link;
    std::unique_ptr<hex::device::Device> device;
};

} // namespace

// Each shot lives in its own block and is gone before the next begins. A failed picture does not
// stop the others, but makes the exit code 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hex_ad_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    {
        Shot home("{}");
        hex::app::BuildShellScene(home.host.GetEngine());
        home.Wait(3);
        ok &= home.host.SaveScreenshot(folder + "/ads-home-banner.png");
    }
    {
        Shot game("{}");
        hex::app::StartLevel(hex::app::BuildShellScene(game.host.GetEngine()), {"normal", "1", "3"});
        game.Wait(3);
        hex::ads::AdSdk::Instance()->ShowSmartInterstitial(1);
        game.Wait(0.2f);
        ok &= game.host.SaveScreenshot(folder + "/ads-interstitial.png");
    }
    {
        Shot video(R"({"vg": {"video": {"outcomes": ["player"], "length": 15}}})");
        hex::app::StartLevel(hex::app::BuildShellScene(video.host.GetEngine()), {"normal", "1", "3"});
        video.Wait(3);
        hex::ads::AdSdk::Instance()->ShowRewardedVideo();
        // At 6.3 s into a 15 s video, roughly 8.7 s of the countdown are left.
        video.Wait(6.3f);
        ok &= video.host.SaveScreenshot(folder + "/ads-video-countdown.png");
    }
    return ok ? 0 : 1;
}
