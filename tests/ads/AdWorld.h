#pragma once

#include "ads/AdSdk.h"
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/device/SimAdNetworks.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/WebClient.h"
#include "support/TestHost.h"
#include "ui/GameAdScreens.h"

#include <atomic>
#include <fstream>
#include <httplib.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace hex::testing {

// A check server on 127.0.0.1 at a free port, answering GET /check with `body` (and
// `status`), counting the requests it got.
class CheckServer {
public:
    // The handlers are registered first, the port is bound on this thread so that Url is right,
    // and the last loop waits until the server runs. A test can therefore send a request straight
    // after construction.
    explicit CheckServer(std::string answer = "0", int answerStatus = 200)
        : body(std::move(answer)), status(answerStatus) {
        server.Get("/check", [this](const httplib::Request& request, httplib::Response& response) {
            // A bare probe parameter is kept as a prefix: /check?probe&req=5 is stored as
            // "probe&req=5" and /check?req=5 as "req=5". A missing req reads as an empty string
            // and leaves "req=".
            lastQuery = std::string(request.has_param("probe") ? "probe&" : "") + "req=" +
                        request.get_param_value("req");
            ++hits;
            // The hit is counted before the stall, so a test can see that a request has arrived
            // while its answer is still held back.
            if (stallMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
            response.status = status;
            response.set_content(body, "text/plain");
        });
        // Requests to this path do not add to hits.
        server.Get("/params", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(params, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CheckServer() {
        // Stopping makes listen_after_bind return. Without it the join would wait forever, and a
        // thread destroyed while still joinable ends the program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path = "/check") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The handlers read body, status, stallMs and params anew for each request, so the values at
    // that moment decide the answer.
    std::string body;
    int status;
    int stallMs = 0;
    std::string params;
    // Atomic because a server thread adds to it while the test thread reads it.
    std::atomic<int> hits = 0;
    std::string lastQuery;

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// The game's ad side on the simulated Android device: a headless host, the device with its
// online parameters (a JSON file in the data folder) and ad script, and a canvas for the
// ad controller.
class AdWorld {
public:
    using Params = std::map<std::string, std::string>;

    explicit AdWorld(const Params& params, device::AdScript script = {},
                     device::DeviceKind kind = device::DeviceKind::AndroidSim,
                     std::filesystem::path dataFolder = {})
        : host(TestHost::Options{.dataFolder = std::move(dataFolder)}) {
        // The log stays off the console unless HEX_TEST_LOG is set; any value counts, even an
        // empty one. The destructor switches it on again for the tests that follow.
        engine::Log::SetConsoleEnabled(std::getenv("HEX_TEST_LOG") != nullptr);
        host.GetEngine().GetRandom().SetSeed(7);
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [name, value] : params)
            json[name] = value;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the device is given its path.
        std::ofstream(host.DataFolder() / "params.json") << json.dump();
        device::DeviceSettings settings;
        settings.kind = kind;
        settings.dataFolder = host.DataFolder();
        settings.onlineConfig = (host.DataFolder() / "params.json").string();
        settings.adScript = std::move(script);
        link = std::make_unique<device::EngineHost>(host.GetEngine());
        device = std::make_unique<device::Device>(settings, link->Host());
        canvas = &host.GetScene().CreateGameObject("Canvas");
        // At this scale the 720 by 1280 canvas measures 7.2 by 12.8 units in the scene.
        canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas->Rect().SetSize({720, 1280});
    }
    ~AdWorld() { engine::Log::SetConsoleEnabled(true); }

    ads::AdSdk& Sdk() { return *ads::AdSdk::Instance(); }
    // The controller with the game's screens and the promotion's adapter, as the game starts it.
    void Start() {
        ui::GameAdScreens::Register();
        Sdk().Init(canvas);
    }
    // Game time in frames of 1/60 s; while a web request is out, each frame also lets a
    // little real time pass so the local servers can answer.
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            for (int wait = 0; wait < 50 && host.GetEngine().GetWeb().PendingCount() > 0; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                host.GetEngine().GetWeb().Poll();
            }
            host.Step();
        }
    }
    device::SimAdNetworks& Networks() { return *device->AdNetworksNow(); }
    device::AdPlaceholders& Placeholders() { return Networks().Placeholders(); }

    // ad-networks.json as the file holds it.
    nlohmann::json Record() const { return ReadJson(device::SimAdNetworks::kRecordFile); }
    nlohmann::json ReadJson(const std::string& name) const {
        // Flushing first brings the file up to date. With exceptions turned off, a missing or
        // malformed file gives a discarded value instead of a throw, and is_array is false for it.
        device->FlushRecords();
        std::ifstream file(host.DataFolder() / name);
        return nlohmann::json::parse(file, nullptr, false);
    }
    // Calls (or events) of the record with this name.
    int Count(const char* field, const std::string& name) const {
        // Names are compared whole. The contains check has to come first, because operator[] on a
        // const json object must not be used with a missing key.
        int count = 0;
        for (const auto& entry : Record())
            if (entry.contains(field) && entry[field] == name)
                ++count;
        return count;
    }
    std::vector<std::string> AdapterNames() {
        std::vector<std::string> names;
        for (const auto& ad : Sdk().adList)
            names.push_back(ad->ToString());
        return names;
    }

    // Members are destroyed in reverse order, so the device goes before the link it works through,
    // and the link before the engine inside host.
    TestHost host;
    std::unique_ptr<device::EngineHost> link;
    std::unique_ptr<device::Device> device;
    engine::GameObject* canvas = nullptr;
};

} // namespace hex::testing
