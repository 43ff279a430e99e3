// The web page's transfers: the browser's fetch (emscripten's fetch library), under the same
// limits as the desktop's where a browser lets them be set. Answers arrive between frames;
// Poll hands each body to the request in pieces of at most bytesPerPoll, so a large one still
// spreads over frames. The browser follows redirects itself (and only to http and https).
#include "platform/engine/services/Log.h"
#include "platform/engine/services/WebClient.h"

#include <algorithm>
#include <cstring>
#include <emscripten/fetch.h>
#include <string_view>

namespace hex::engine {

namespace {

emscripten_fetch_t* Fetch(void* handle) {
    return static_cast<emscripten_fetch_t*>(handle);
}

void Ended(emscripten_fetch_t* fetch) {
    WebClient::TransferProgressed(*static_cast<WebRequest*>(fetch->userData), 0, 0, true);
}

void Progress(emscripten_fetch_t* fetch) {
    WebClient::TransferProgressed(*static_cast<WebRequest*>(fetch->userData), fetch->totalBytes,
                                  fetch->dataOffset + fetch->numBytes, false);
}

} // namespace

// A body announced or arriving past the limit ends the transfer at once.
void WebClient::TransferProgressed(WebRequest& request, std::uint64_t announced,
                                   std::uint64_t received, bool ended) {
    request.transferEnded = request.transferEnded || ended;
    const std::size_t limit = request.options.maxBodyBytes;
    if (announced > limit || received > limit) {
        request.bodyTooLarge = true;
        request.transferEnded = true;
    }
}

std::string WebClient::TransferUnavailable() {
    return "cannot start the request";
}

void WebClient::CloseTransfers() {}

bool WebClient::StartTransfer(WebRequest& request) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.onsuccess = Ended;
    attributes.onerror = Ended;
    attributes.onprogress = Progress;
    attributes.userData = &request;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.options.totalTimeoutMs);
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (fetch == nullptr)
        return false;
    request.easy = fetch;
    inFlight.push_back(&request);
    return true;
}

void WebClient::PollTransfers() {
    // Completing may start or drop requests from a callback later, never here: walk a copy.
    const std::vector<WebRequest*> polled = inFlight;
    for (WebRequest* request : polled) {
        if (!request->transferEnded)
            continue;
        emscripten_fetch_t* fetch = Fetch(request->easy);
        const std::size_t size = static_cast<std::size_t>(fetch->numBytes);
        std::size_t take = size - std::min(size, request->bodyTaken);
        const std::size_t perPoll = request->options.bytesPerPoll;
        if (perPoll > 0)
            take = std::min(take, perPoll);
        const bool tooLarge = fetch->totalBytes > request->options.maxBodyBytes ||
                              size > request->options.maxBodyBytes;
        if (!tooLarge && take > 0) {
            if (!request->Accept(fetch->data + request->bodyTaken, take))
                take = size - request->bodyTaken; // refused: nothing more is taken
            request->bodyTaken += take;
        }
        if (!tooLarge && request->bodyTaken < size && request->writeError.empty() &&
            !request->bodyTooLarge)
            continue; // the rest on the next Poll
        request->bodyTooLarge = request->bodyTooLarge || tooLarge;
        CompleteTransfer(*request, 0);
    }
}

void WebClient::CompleteTransfer(WebRequest& request, int) {
    emscripten_fetch_t* fetch = Fetch(request.easy);
    const long status = fetch->status;
    std::string failure;
    // Status 0: no answer (network, refused by the browser's rules, or the time-out).
    if (status == 0)
        failure = fetch->statusText[0] != '\0' ? std::string("fetch failed: ") + fetch->statusText
                                               : std::string("fetch failed: no answer");
    else if (const std::size_t length = emscripten_fetch_get_response_headers_length(fetch)) {
        std::string headers(length + 1, '\0');
        emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
        headers.resize(length);
        request.headers.clear();
        for (std::size_t at = 0; at < headers.size();) {
            std::size_t end = headers.find('\n', at);
            if (end == std::string::npos)
                end = headers.size();
            ReadHeader(headers.data() + at, 1, end + 1 - at - (end == headers.size()), &request);
            at = end + 1;
        }
    }
    request.reason = status != 0 ? fetch->statusText : "";
    ReleaseTransfer(request);
    request.CloseBodyFile();
    std::erase(inFlight, &request);
    request.done = true;
    request.status = status;
    if (request.bodyTooLarge)
        request.error = TooLargeText(request.options.maxBodyBytes);
    else if (!request.writeError.empty())
        request.error = request.writeError;
    else
        request.error = failure;
    if (!request.error.empty())
        request.body.clear();
    finished.push_back(&request);
}

void WebClient::ReleaseTransfer(WebRequest& request) {
    if (!request.easy)
        return;
    emscripten_fetch_close(Fetch(request.easy)); // also cancels one still in flight
    request.easy = nullptr;
}

} // namespace hex::engine
