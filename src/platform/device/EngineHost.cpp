/*
 * Connects the device's services to a running engine. Host fills a DeviceHost with functions that
 * forward to the engine's window, audio, clipboard, clock, web client and overlay sheets, so the
 * device itself needs to know none of them. Copying a link also shows a notice, and web requests
 * are kept in a list owned here until a later fetch clears out the answered ones.
 */
#include "platform/device/EngineHost.h"

#include "platform/device/ShareSheet.h"
#include "platform/device/StoreSheet.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/OverlayRoot.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/NoticeLine.h"

namespace hex::device {

namespace {
// Low on the screen, as a phone's toast: clear of the gift that a share may bring.
constexpr float kLinkNoticeY = -440;
} // namespace

// Each function captures this object, so it must outlive the returned host and every copy of it,
// including the one a Device keeps.
DeviceHost EngineHost::Host() {
    DeviceHost host;
    host.minimiseWindow = [this] { gameEngine.GetApplication().MoveTaskToBack(); };
    host.fetchText = [this](const std::string& address, auto done) {
        FetchText(address, std::move(done));
    };
    // Looks the audio device up at each call instead of storing its address in the host.
    host.audio = [this] { return &gameEngine.GetAudio(); };
    host.presentShareSheet = [this](const std::string& address, std::function<void(bool)> answer) {
        ShowShareSheet(gameEngine, address, std::move(answer));
    };
    host.copyLink = [this](const std::string& address) { return CopyLink(address); };
    host.presentStoreSheet = [this](const std::string& appId, std::function<void(bool)> answer) {
        ShowStoreSheet(gameEngine, appId, std::move(answer));
    };
    host.setPaused = [this](bool paused) { gameEngine.SetApplicationPaused(paused); };
    host.gameSeconds = [this] { return static_cast<double>(gameEngine.GetTime().Elapsed()); };
    host.routeOpenedUrls = [this](UrlHandler handler) {
        // An empty handler passes through as well; that is how the device withdraws its own.
        gameEngine.GetApplication().SetUrlHandler(std::move(handler));
    };
    return host;
}

// The notice appears whether or not the copy worked, with its text chosen by the result, and the
// caller gets the same result.
bool EngineHost::CopyLink(const std::string& address) {
    const bool copied = gameEngine.GetClipboard().SetText(address);
    // A root of its own, as the system's notices are not the game's.
    engine::GameObject& canvas =
        engine::OverlayRoot(gameEngine.GetScene(), noticeCanvas, "DeviceNotices");
    engine::ShowNoticeLine(gameEngine, canvas.GetTransform(), "LinkNotice",
                           copied ? "Link copied" : "The link could not be copied", kLinkNoticeY,
                           kLinkNoticeSeconds);
    return copied;
}

void EngineHost::FetchText(const std::string& address,
                           std::function<void(bool, std::string)> done) {
    // Answered requests go here, not inside their own callback.
    std::erase_if(fetches, [](const auto& fetch) { return fetch->answered; });
    auto fetch = std::make_unique<Fetch>();
    // Points at the heap object, not at the list's slot, so it stays right when the unique_ptr
    // moves into the list and when the list grows.
    Fetch* pending = fetch.get();
    fetch->request = gameEngine.GetWeb().Get(
        address, [pending, done = std::move(done)](const engine::WebRequest& request) {
            pending->answered = true;
            if (request.Succeeded())
                return done(true, request.Text());
            // On failure the second argument carries the reason instead of the page: the request's
            // own error, or, when that is empty, the status, as in "HTTP status 404".
            done(false, !request.Error().empty()
                            ? request.Error()
                            : "HTTP status " + std::to_string(request.StatusCode()));
        });
    // The list owns the request from here on, so that it lives on after this call returns.
    fetches.push_back(std::move(fetch));
}

} // namespace hex::device
