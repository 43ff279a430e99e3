#pragma once

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/services/Web.h"

#include <memory>
#include <string>
#include <vector>

namespace hex::engine {
class GameObject;
}

namespace hex::device {

// What the device services need, taken from the engine: moving the task to the back
// minimises through the application, online configuration is fetched by the web client,
// sounds play on the engine's mixer, the simulated phone's share sheet is drawn over the game,
// the desktop's share goes to the engine's clipboard. Must outlive the Device it hosts.
class EngineHost {
public:
    // How long the line about a copied link stays.
    static constexpr float kLinkNoticeSeconds = 3;

    explicit EngineHost(engine::Engine& linked) : gameEngine(linked) {}
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    DeviceHost Host();

private:
    struct Fetch {
        std::unique_ptr<engine::WebRequest> request;
        bool answered = false;
    };

    void FetchText(const std::string& address, std::function<void(bool, std::string)> done);
    // The link on the clipboard, and a line over the game that says whether it got there.
    bool CopyLink(const std::string& address);

    engine::Engine& gameEngine;
    std::vector<std::unique_ptr<Fetch>> fetches;
    engine::Handle<engine::GameObject> noticeCanvas;
};

} // namespace hex::device
