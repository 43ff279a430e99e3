/*
 * Shares a link through the page's JavaScript and brings the answer back to C++. ShareLink files
 * the callback under a number and passes only that number to the browser. When the browser's
 * promise settles, the page calls the exported HexWebShareSettled, which finds the live share,
 * takes the callback out by its number and delivers the result. The exported function has no
 * object of its own to work on, hence the global pointer.
 */
#include "platform/device/BrowserShare.h"

#include "platform/engine/services/Log.h"

#include <emscripten.h>

namespace hex::device {

namespace {

BrowserShare* live = nullptr; // the device's one share

// Settles through HexWebShareSettled; a refusal (AbortError) is the player's cancel.
// (EM_JS bodies pass through the C preprocessor, which splits "=>": plain functions here.)
EM_JS(void, StartBrowserShare, (int token, const char* url, const char* title, const char* text), {
    var data = {url : UTF8ToString(url), title : UTF8ToString(title), text : UTF8ToString(text)};
    function settle(outcome) {
        // Emscripten puts an underscore before the name of an exported C function.
        Module._HexWebShareSettled(token, outcome);
    }
    function refused(e) {
        // Outcome numbers are shared with Settled: 0 done, 1 cancelled, 2 failed.
        settle(e && e.name == 'AbortError' ? 1 : 2);
    }
    if (navigator.share) {
        navigator.share(data).then(
            function() { settle(0); }, refused);
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(data.url).then(
            function() { settle(0); }, function() { settle(2); });
    } else {
        // Deferred so that this failure, too, arrives after StartBrowserShare has returned, like
        // the promise answers.
        setTimeout(
            function() { settle(2); }, 0);
    }
});

} // namespace

BrowserShare::BrowserShare(CallbackQueue& mainThread) : QueuedShare(mainThread) {
    live = this;
}

BrowserShare::~BrowserShare() {
    // A share created later may already have taken the pointer; only its present holder clears it.
    if (live == this)
        live = nullptr;
}

void BrowserShare::ShareLink(const std::string& address, const std::string& title,
                             const std::string& description, ShareCallback callback) {
    const int token = nextToken++;
    // Filed before the browser is asked, so the callback is in place whenever the answer comes.
    pending.emplace(token, std::move(callback));
    StartBrowserShare(token, address.c_str(), title.c_str(), description.c_str());
}

void BrowserShare::Settled(int token, int outcome) {
    if (live == nullptr)
        return;
    // Each number is answered once: the entry is erased before delivery, so a repeated answer
    // finds nothing and is dropped.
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

// C linkage keeps the name plain for the script, and EMSCRIPTEN_KEEPALIVE keeps the linker from
// removing a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void HexWebShareSettled(int token, int outcome) {
    hex::device::BrowserShare::Settled(token, outcome);
}
