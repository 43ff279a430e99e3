#pragma once

#include "ads/AdSdk.h"
#include "app/ShellScene.h"
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "promo/AdRewardBoard.h"
#include "promo/AssetDownloader.h"
#include "promo/PromoServer.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdDefine.h"
#include "promo/SelfAdQuitDialog.h"
#include "promo/SelfAdWrapper.h"
#include "promo/UIMore.h"
#include "rewards/UIGiftIcon.h"
#include "rewards/UITipDailyLogin.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hex::promo::testing {

inline std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(HEX_PROMO_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A promotion server with the maker's apps: the configuration and every picture it names.
class MakerServer {
public:
    explicit MakerServer(std::string configuration) : conf(std::move(configuration)) {
        server.Routes().Get("/remote_config/conf/org.hexmosaic.game.conf",
                            [this](const httplib::Request&, httplib::Response& res) {
                                res.set_content(conf, "application/json");
                            });
        server.Routes().Get(R"(/remote_config/(icon|pic)/([\w.]+))",
                            [](const httplib::Request& req, httplib::Response& res) {
                                std::string body = Fixture(req.matches[2]);
                                if (body.empty()) {
                                    res.status = 404;
                                    return;
                                }
                                res.set_content(body, "image/png");
                            });
        server.AnswerAdCheck();
        server.Start();
    }
    std::string Base() const { return server.Url("/"); }
    std::string OwnPromotionParams() const { return server.OwnPromotionParams(); }
    void SetConfiguration(std::string configuration) { conf = std::move(configuration); }

private:
    std::string conf;
    PromoServer server;
};

// The game on a simulated phone whose promotion server is `server`: the whole scene, the
// device with its store sheet.
class PromoScene {
public:
    // `params` replaces the online parameters (the own promotion alone) when given.
    PromoScene(const std::filesystem::path& dataFolder, const MakerServer& server,
               std::vector<std::string> installed = {}, std::string params = {})
        : saved(SelfAdDefine::Settings()),
          host(std::make_unique<hex::testing::TestHost>(
              hex::testing::TestHost::Options{.dataFolder = dataFolder})),
          link(host->GetEngine()),
          device(Settings(dataFolder, params.empty() ? server.OwnPromotionParams() : params,
                          std::move(installed)),
                 link.Host()) {
        PromoSettings settings = saved;
        settings.serverBase = server.Base();
        SelfAdDefine::SetSettings(settings);
        // The game's own scene: its controller starts the catalogue's fetch on the phone.
        control = &app::BuildShellScene(host->GetEngine());
        gift = host->GetScene().FindObjectOfType<rewards::UIGiftIcon>(true);
        more = control->uiMore.Get();
        quit = host->GetScene().FindObjectOfType<SelfAdQuitDialog>(true);
        // The first start of a day greets with the login tip; the flows begin on home alone.
        Frame(60);
        if (host->GetScene().FindObjectOfType<rewards::UITipDailyLogin>()) {
            host->PressBack();
            Frame(120);
        }
    }
    ~PromoScene() { SelfAdDefine::SetSettings(saved); }

    static device::DeviceSettings Settings(const std::filesystem::path& folder,
                                           const std::string& params,
                                           std::vector<std::string> installed) {
        std::ofstream(folder / "params.json") << params;
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = folder;
        settings.onlineConfig = (folder / "params.json").string();
        settings.installedPackages = std::move(installed);
        return settings;
    }

    hex::testing::TestHost& Host() { return *host; }

    // A frame of the game's loop, paced in real time so the local server can answer.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->Step();
            device.MainThread().RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    template <class Done> bool FrameUntil(Done done, int seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            Frame();
        return done();
    }
    // Waits until the catalogue, the board and every picture are ready.
    bool StartPromotion() {
        return FrameUntil([] {
            AdRewardBoard* board = AdRewardBoard::Instance();
            AssetDownloader* downloader = AssetDownloader::Instance();
            return board && board->inited && downloader && !downloader->isRunning &&
                   downloader->taskList.empty();
        });
    }

    // The "own" ad adapter, once the ad controller has made it.
    SelfAdWrapper* Own() const {
        for (auto& ad : ads::AdSdk::Instance()->adList)
            if (ad->ToString() == "own")
                return static_cast<SelfAdWrapper*>(ad.get());
        return nullptr;
    }

    // The canvas position of an object's centre.
    engine::Vector2 CanvasOf(const engine::GameObject& object) const {
        engine::Vector3 world = object.GetTransform().Position();
        return {world.x * 100 + 360, world.y * 100 + 640};
    }
    void Tap(const engine::GameObject& object) {
        host->Tap(CanvasOf(object));
        device.MainThread().RunPending();
    }
    void Tap(const engine::Component& component) { Tap(component.GetGameObject()); }
    void Tap(std::string_view path) {
        engine::GameObject* object = host->Find(path);
        if (object)
            Tap(*object);
    }

    PromoSettings saved;
    std::unique_ptr<hex::testing::TestHost> host;
    device::EngineHost link;
    device::Device device;
    ui::UIControl* control = nullptr;
    rewards::UIGiftIcon* gift = nullptr;
    UIMore* more = nullptr;
    SelfAdQuitDialog* quit = nullptr;
};

} // namespace hex::promo::testing
