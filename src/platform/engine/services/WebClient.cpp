/*
 * Starts web requests, collects their headers and bodies, and reports their completion from Poll.
 * The caller owns each request, while the client keeps plain pointers to it in its lists, so
 * whichever is destroyed first must detach the other. Start sends http and https addresses to a
 * transfer and queues file reads and refusals in local. Poll completes the local ones, drives the
 * transfers, then empties finished, where the callbacks run. Nothing completes without Poll being
 * called.
 */
#include "platform/engine/services/WebClient.h"

#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <strings.h>
#include <unistd.h>

namespace hex::engine {

namespace {

// Headers beyond this are no answer the game wants.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string WebClient::TooLargeText(std::size_t maxBytes) {
    return "body larger than " + std::to_string(maxBytes) + " bytes";
}

bool WebRequest::Accept(const char* data, std::size_t bytes) {
    // received never exceeds maxBodyBytes, so the subtraction cannot wrap, as a sum could. With a
    // limit of 100 and 90 received, a piece of 11 is refused whole and one of 10 is taken.
    if (bytes > options.maxBodyBytes - received) {
        bodyTooLarge = true;
        return false;
    }
    if (bodyFd >= 0) {
        // write may take only part of the piece, so the loop goes on from what was written. A
        // later failure can leave bytes in the file that received does not count.
        for (std::size_t written = 0; written < bytes;) {
            ssize_t n = ::write(bodyFd, data + written, bytes - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                writeError = "cannot write " + bodyFile.string() + ": " + std::strerror(errno);
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
    } else {
        body.append(data, bytes);
    }
    received += bytes;
    polledBytes += bytes;
    // Called after the counts are updated, so an observer that asks for BodySize finds this piece
    // included.
    if (onBody)
        onBody(std::as_bytes(std::span(data, bytes)));
    return true;
}

void WebRequest::CloseBodyFile() {
    if (bodyFd >= 0)
        ::close(bodyFd);
    // The reset makes a second call harmless: Forget closes the file, and the destructor that
    // called it does so again.
    bodyFd = -1;
}

std::string_view WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Sizes are compared first because strncasecmp is bounded by the key's length and would
        // otherwise accept a longer name that merely starts with the key.
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), key.size()) == 0)
            return value;
    }
    return {};
}

std::size_t WebClient::ReadHeader(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& request = *static_cast<WebRequest*>(userData);
    std::size_t bytes = size * count;
    // The count is not reset when a new answer clears the headers, so the limit covers a whole
    // chain of redirects. Returning 0 for a line with bytes makes libcurl end the transfer.
    request.headerBytes += bytes;
    if (request.headerBytes > kMaxHeaderBytes)
        return 0;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        request.headers.clear(); // a new answer: after a redirect only the last one counts
        // "HTTP/1.1 404 Not Found": the reason follows the second space.
        std::size_t code = line.find(' ');
        // In the example the spaces are at 8 and 12, and the text from 12 on is trimmed to "Not
        // Found". A line without a second space gives an empty reason.
        std::size_t text = code == std::string_view::npos ? code : line.find(' ', code + 1);
        request.reason = text == std::string_view::npos ? std::string()
                                                        : std::string(Trimmed(line.substr(text)));
        return bytes;
    }
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        request.headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                                     std::string(Trimmed(line.substr(colon + 1))));
    }
    return bytes;
}

WebRequest::~WebRequest() {
    // client is null once Poll has taken the request for its callback or the client has closed; no
    // list holds the request then.
    if (client)
        client->Forget(*this);
    CloseBodyFile();
}

WebClient::WebClient(WebOptions initialOptions) : options(initialOptions) {}

WebClient::~WebClient() {
    for (auto* list : {&inFlight, &local, &finished}) {
        for (WebRequest* request : *list) {
            ReleaseTransfer(*request);
            // The request may outlive the client, and its destructor would otherwise call Forget
            // on a destroyed object. Unfinished requests end with an error here, and their
            // callbacks are not called.
            request->client = nullptr;
            if (!request->done) {
                request->done = true;
                request->error = "web client closed";
            }
        }
    }
    CloseTransfers();
}

std::unique_ptr<WebRequest> WebClient::Get(std::string_view url, WebRequest::Completion onDone) {
    return Get(url, options, std::move(onDone));
}

std::unique_ptr<WebRequest> WebClient::Get(std::string_view url, const WebOptions& limits,
                                           WebRequest::Completion onDone) {
    return Start(std::unique_ptr<WebRequest>(
        new WebRequest(this, std::string(url), std::move(onDone), limits)));
}

std::unique_ptr<WebRequest> WebClient::Download(std::string_view url, std::filesystem::path file,
                                                const WebOptions& limits,
                                                WebRequest::Completion onDone) {
    std::unique_ptr<WebRequest> request(
        new WebRequest(this, std::string(url), std::move(onDone), limits));
    // Set before Start, which opens the file.
    request->bodyFile = std::move(file);
    return Start(std::move(request));
}

std::unique_ptr<WebRequest> WebClient::Start(std::unique_ptr<WebRequest> request) {
    const std::string& url = request->url;
    std::string scheme = SchemeOf(url);
    if (scheme == "file" && request->options.allowFileAddresses) {
        request->kind = WebRequest::Kind::File;
    } else if (scheme != "http" && scheme != "https") {
        request->kind = WebRequest::Kind::Refused;
        request->done = true;
        request->error = request->options.allowFileAddresses
                             ? "address refused: only http, https and file addresses are fetched"
                             : "address refused: only http and https addresses are fetched";
        Log::Warning("WebClient: refused " + request->url);
    }
    // Opened only after the address is accepted, because O_TRUNC empties an existing file: a
    // refused address leaves it untouched.
    if (request->kind == WebRequest::Kind::Remote && !request->bodyFile.empty()) {
        request->bodyFd =
            ::open(request->bodyFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (request->bodyFd < 0) {
            request->kind = WebRequest::Kind::Refused;
            request->done = true;
            request->error =
                "cannot create " + request->bodyFile.string() + ": " + std::strerror(errno);
        }
    }
    if (request->kind == WebRequest::Kind::Remote && !StartTransfer(*request)) {
        request->kind = WebRequest::Kind::Refused;
        request->done = true;
        request->error = TransferUnavailable();
    }
    // Refusals are queued too, so their callback comes from a later Poll, when the caller already
    // holds the returned request, and not from inside Get or Download.
    if (request->kind != WebRequest::Kind::Remote)
        local.push_back(request.get());
    return request;
}

void WebClient::Poll() {
    // Completing a local request can start or drop others from its callback, so the
    // lists are walked by taking their front each time.
    while (!local.empty()) {
        WebRequest& request = *local.front();
        local.erase(local.begin());
        CompleteLocal(request);
        finished.push_back(&request);
    }
    if (!inFlight.empty())
        PollTransfers();
    while (!finished.empty()) {
        WebRequest& request = *finished.front();
        finished.erase(finished.begin());
        // The request is in no list by now, so if the callback destroys it, its destructor has
        // nothing to remove. A local request started by the callback waits in local for the next
        // Poll.
        request.client = nullptr;
        // Moved out first: the callback may destroy the request it is given.
        WebRequest::Completion callback = std::move(request.onDone);
        request.onDone = nullptr;
        if (callback)
            callback(request);
    }
}

void WebClient::CompleteLocal(WebRequest& request) {
    // The others in local were refused by Start and already carry their error; their status stays
    // 0.
    if (request.kind != WebRequest::Kind::File)
        return;
    request.done = true;
    std::optional<std::filesystem::path> path = Resources::PathOfFileAddress(request.url);
    if (!path) {
        request.error = "not a local file address";
        return;
    }
    bool tooLarge = false;
    std::optional<std::string> content =
        Resources::ReadFile(*path, request.options.maxBodyBytes, &tooLarge);
    if (!content) {
        request.error = tooLarge ? TooLargeText(request.options.maxBodyBytes)
                                 : "cannot read file " + path->string();
        return;
    }
    request.body = std::move(*content);
    request.received = request.body.size();
    // A file has no HTTP status, and Succeeded needs one from 200 to 299.
    request.status = 200;
}

void WebClient::Forget(WebRequest& request) {
    // Released before the file is closed: once bodyFd is -1, Accept would append a further piece
    // to the body in memory.
    ReleaseTransfer(request);
    request.CloseBodyFile();
    std::erase(inFlight, &request);
    std::erase(local, &request);
    std::erase(finished, &request);
}

} // namespace hex::engine
