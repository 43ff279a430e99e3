/*
 * Fills a DeviceHost with callbacks that reach the engine, so the device services need not know
 * it. The callbacks capture this object, which must therefore outlive every copy of the host. Text
 * fetches are kept in a list here until they have been answered and a later fetch clears them out.
 */
#include "platform/device/EngineHost.h"

#include "platform/device/ShareSheet.h"
#include "platform/device/StoreSheet.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/Time.h"

namespace hex::device {

DeviceHost EngineHost::Host() {
    DeviceHost host;
    host.minimiseWindow = [this] { gameEngine.GetApplication().MoveTaskToBack(); };
    host.fetchText = [this](const std::string& address, auto done) {
        FetchText(address, std::move(done));
    };
    host.audio = [this] { return &gameEngine.GetAudio(); };
    host.presentShareSheet = [this](const std::string& address, std::function<void(bool)> answer) {
        ShowShareSheet(gameEngine, address, std::move(answer));
    };
    host.presentStoreSheet = [this](const std::string& appId, std::function<void(bool)> answer) {
        ShowStoreSheet(gameEngine, appId, std::move(answer));
    };
    host.setPaused = [this](bool paused) { gameEngine.SetApplicationPaused(paused); };
    host.gameSeconds = [this] { return static_cast<double>(gameEngine.GetTime().Elapsed()); };
    host.routeOpenedUrls = [this](UrlHandler handler) {
        gameEngine.GetApplication().SetUrlHandler(std::move(handler));
    };
    return host;
}

void EngineHost::FetchText(const std::string& address,
                           std::function<void(bool, std::string)> done) {
    // Answered requests go here, not inside their own callback.
    std::erase_if(fetches, [](const auto& fetch) { return fetch->answered; });
    auto fetch = std::make_unique<Fetch>();
    // The callback needs a plain pointer to mark its own entry. It stays valid when the unique_ptr
    // moves into the list, because the Fetch itself does not move.
    Fetch* pending = fetch.get();
    fetch->request = gameEngine.GetWeb().Get(
        address, [pending, done = std::move(done)](const engine::WebRequest& request) {
            // Only marks the entry: erasing it here would destroy the request whose callback is
            // still running. It is set before `done`, which may start another fetch.
            pending->answered = true;
            if (request.Succeeded())
                return done(true, request.Text());
            // Prefers the request's own error text. When that is empty, the status is reported,
            // such as "HTTP status 404".
            done(false, !request.Error().empty()
                            ? request.Error()
                            : "HTTP status " + std::to_string(request.StatusCode()));
        });
    fetches.push_back(std::move(fetch));
}

} // namespace hex::device
