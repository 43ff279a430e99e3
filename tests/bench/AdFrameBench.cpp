// One frame of the home screen with the five simulated networks' adapters
// and a banner on screen, against the same frame without ads; both drawn offscreen.
#include "ads/AdSdk.h"
#include "ads/AdWorld.h"
#include "app/ShellScene.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace hex::testing {
namespace {

struct HomeFrame {
    explicit HomeFrame(bool ads) {
        engine::Log::SetConsoleEnabled(false);
        nlohmann::json params = {
            {"ad_provider", "admob=1;fb=1;ironsrc=1;u3d=1;vg=1"},
            {"ad_opts", "banner_on=1;full_on=1;video_on=1;rewardedvideo_on=1"},
            {"banner_opts", "admob_b=10"},
            {"admob_ids", "admob_b=b;admob_f=f"},
            {"fb_ids", "fb_b=b;fb_f=f"},
            {"ip_filter", "exe=1;check=" + server.Url()}};
        std::ofstream(host.DataFolder() / "params.json") << params.dump();
        device::DeviceSettings settings;
        settings.kind = ads ? device::DeviceKind::AndroidSim : device::DeviceKind::Desktop;
        settings.dataFolder = host.DataFolder();
        settings.onlineConfig = ads ? (host.DataFolder() / "params.json").string() : "";
        link = std::make_unique<device::EngineHost>(host.GetEngine());
        device = std::make_unique<device::Device>(settings, link->Host());
        app::BuildShellScene(host.GetEngine());
        renderer = engine::CreateOffscreenRenderer(host.GetEngine().GetSprites());
        host.GetEngine().SetRenderer(renderer.get());
        // The configuration, the check, five adapters and their loads.
        for (int frame = 0; frame < 240; ++frame) {
            if (host.GetEngine().GetWeb().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step();
        }
        ads::AdSdk& sdk = *ads::AdSdk::Instance();
        if (ads && (sdk.adList.size() != 5 || !sdk.currentBanner))
            std::abort();
    }
    ~HomeFrame() {
        host.GetEngine().SetRenderer(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    CheckServer server;
    TestHost host;
    std::unique_ptr<device::EngineHost> link;
    std::unique_ptr<device::Device> device;
    std::unique_ptr<engine::Renderer> renderer;
};

// Arguments: ads (0 none, 1 five adapters and a banner, 2 the adapters with the banner
// hidden), drawn (0 headless, 1 offscreen).
void BM_HomeFrame(benchmark::State& state) {
    HomeFrame home(state.range(0) != 0);
    if (state.range(0) == 2)
        ads::AdSdk::Instance()->HideBanner();
    if (state.range(1) == 0)
        home.host.GetEngine().SetRenderer(nullptr);
    for (auto _ : state)
        home.host.Step();
}
BENCHMARK(BM_HomeFrame)
    ->ArgNames({"ads", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hex::testing

BENCHMARK_MAIN();
