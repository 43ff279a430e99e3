#include "platform/device/BrowserShare.h"

#include "platform/engine/services/Log.h"

#include <emscripten.h>

namespace hex::device {

namespace {

BrowserShare* live = nullptr; // the device's one share

// Settles through HexWebShareSettled; a refusal (AbortError) is the player's cancel.
EM_JS(void, StartBrowserShare, (int token, const char* url, const char* title, const char* text), {
    const data = {url : UTF8ToString(url), title : UTF8ToString(title), text : UTF8ToString(text)};
    const settle = (outcome) = > Module._HexWebShareSettled(token, outcome);
    if (navigator.share) {
        navigator.share(data).then(() = > settle(0),
                                   (e) = > settle(e && e.name == 'AbortError' ? 1 : 2));
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(data.url).then(() = > settle(0), () = > settle(2));
    } else {
        setTimeout(() = > settle(2), 0);
    }
});

} // namespace

BrowserShare::BrowserShare(CallbackQueue& mainThread) : QueuedShare(mainThread) {
    live = this;
}

BrowserShare::~BrowserShare() {
    if (live == this)
        live = nullptr;
}

void BrowserShare::ShareLink(const std::string& address, const std::string& title,
                             const std::string& description, ShareCallback callback) {
    const int token = nextToken++;
    pending.emplace(token, std::move(callback));
    StartBrowserShare(token, address.c_str(), title.c_str(), description.c_str());
}

void BrowserShare::Settled(int token, int outcome) {
    if (live == nullptr)
        return;
    auto found = live->pending.find(token);
    if (found == live->pending.end())
        return;
    ShareCallback callback = std::move(found->second);
    live->pending.erase(found);
    if (outcome == 2)
        engine::Log::Warning("Share: the browser could neither share nor copy the link");
    live->Deliver(std::move(callback), outcome == 0 ? ShareResult::Success()
                                       : outcome == 1
                                           ? ShareResult::Cancel()
                                           : ShareResult::Error("the browser could not share"));
}

} // namespace hex::device

extern "C" EMSCRIPTEN_KEEPALIVE void HexWebShareSettled(int token, int outcome) {
    hex::device::BrowserShare::Settled(token, outcome);
}
