/*
 * Three ways of answering a share request: from a prepared list of results, from a sheet the
 * player confirms or cancels, and from copying the link. All of them report through Deliver, which
 * posts the callback to the queue, so ShareLink does not call it directly. The title and
 * description are used only in the scripted variant's log line.
 */
#include "platform/device/SocialShare.h"

#include "platform/engine/services/Log.h"

#include <algorithm>

namespace hex::device {

void QueuedShare::Deliver(ShareCallback callback, ShareResult result) {
    // The callback and result are moved into the posted closure, so they stay valid after
    // ShareLink has returned. An empty callback is accepted and skipped.
    queue.Post([callback = std::move(callback), result = std::move(result)] {
        if (callback)
            callback(result);
    });
}

ScriptedShare::ScriptedShare(CallbackQueue& mainThread, std::vector<ShareResult> scriptedResults)
    : QueuedShare(mainThread), results(std::move(scriptedResults)) {
    // ShareLink indexes with size() - 1, which would wrap around on an empty list, so there must
    // be at least one result.
    if (results.empty())
        results.push_back(ShareResult::Success());
}

void ScriptedShare::ShareLink(const std::string& address, const std::string& title,
                              const std::string& description, ShareCallback callback) {
    // The last result repeats once the list runs out: with two results, a next of 0, 1 and 5 picks
    // entries 0, 1 and 1. It is copied, so moving it into Deliver leaves the list intact.
    ShareResult result = results[std::min(next, results.size() - 1)];
    ++next;
    engine::Log::Info("Share: \"" + address + "\" titled \"" + title + "\" described \"" +
                      description + "\" answered " +
                      (!result.error.empty() ? "error " + result.error
                       : result.cancelled    ? std::string("cancel")
                                             : std::string("success")));
    Deliver(std::move(callback), std::move(result));
}

SheetShare::SheetShare(CallbackQueue& mainThread, PresentShareSheet presentSheet)
    : QueuedShare(mainThread), present(std::move(presentSheet)) {}

void SheetShare::ShareLink(const std::string& address, const std::string&, const std::string&,
                           ShareCallback callback) {
    if (!present) {
        Deliver(std::move(callback), ShareResult::Error("no share sheet can be shown"));
        return;
    }
    // The answer may come long after this call returns, so this object must outlive the open
    // sheet. The callback travels inside the closure until then.
    present(address, [this, callback = std::move(callback)](bool confirmed) {
        Deliver(callback, confirmed ? ShareResult::Success() : ShareResult::Cancel());
    });
}

ClipboardShare::ClipboardShare(CallbackQueue& mainThread, CopyLink copyLink)
    : QueuedShare(mainThread), copy(std::move(copyLink)) {}

void ClipboardShare::ShareLink(const std::string& address, const std::string&, const std::string&,
                               ShareCallback callback) {
    // A missing copy function and a failed copy are handled alike; the first test also keeps an
    // empty function from being called.
    if (!copy || !copy(address)) {
        engine::Log::Warning("Share: the link could not be put on the clipboard");
        Deliver(std::move(callback), ShareResult::Error("the link could not be copied"));
        return;
    }
    engine::Log::Info("Share: \"" + address + "\" copied to the clipboard");
    Deliver(std::move(callback), ShareResult::Success());
}

} // namespace hex::device
