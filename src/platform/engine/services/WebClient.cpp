#include "platform/engine/services/WebClient.h"

#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace hex::engine {

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

std::string TooLargeText(std::size_t maxBytes) {
    return "body larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

std::size_t WebClient::WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& request = *static_cast<WebRequest*>(userData);
    std::size_t bytes = size * count;
    if (bytes > request.maxBodyBytes - request.body.size()) {
        request.bodyTooLarge = true;
        return 0; // anything short of `bytes` makes libcurl end the transfer
    }
    request.body.append(data, bytes);
    return bytes;
}

WebRequest::~WebRequest() {
    if (client)
        client->Forget(*this);
}

WebClient::WebClient(WebOptions initialOptions) : options(initialOptions) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (!multi)
        Log::Error("WebClient: cannot start libcurl");
}

WebClient::~WebClient() {
    for (auto* list : {&inFlight, &local, &finished}) {
        for (WebRequest* request : *list) {
            ReleaseTransfer(*request);
            request->client = nullptr;
            if (!request->done) {
                request->done = true;
                request->error = "web client closed";
            }
        }
    }
    if (multi)
        curl_multi_cleanup(Multi(multi));
}

std::unique_ptr<WebRequest> WebClient::Get(std::string_view url, WebRequest::Completion onDone) {
    std::unique_ptr<WebRequest> request(
        new WebRequest(this, std::string(url), std::move(onDone), options.maxBodyBytes));
    std::string scheme = SchemeOf(url);
    if (scheme == "file") {
        request->kind = WebRequest::Kind::File;
    } else if (scheme != "http" && scheme != "https") {
        request->kind = WebRequest::Kind::Refused;
        request->done = true;
        request->error = "address refused: only http, https and file addresses are fetched";
        Log::Warning("WebClient: refused " + request->url);
    }
    if (request->kind == WebRequest::Kind::Remote && !StartTransfer(*request)) {
        request->kind = WebRequest::Kind::Refused;
        request->done = true;
        request->error = "cannot start the request";
    }
    if (request->kind != WebRequest::Kind::Remote)
        local.push_back(request.get());
    return request;
}

bool WebClient::StartTransfer(WebRequest& request) {
    if (!multi)
        return false;
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    request.curlError.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.curlError.data());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "hexmosaic");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return false;
    }
    request.easy = easy;
    inFlight.push_back(&request);
    return true;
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
    if (!inFlight.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            void* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            CompleteTransfer(*static_cast<WebRequest*>(owner), message->data.result);
        }
    }
    while (!finished.empty()) {
        WebRequest& request = *finished.front();
        finished.erase(finished.begin());
        request.client = nullptr;
        // Moved out first: the callback may destroy the request it is given.
        WebRequest::Completion callback = std::move(request.onDone);
        request.onDone = nullptr;
        if (callback)
            callback(request);
    }
}

void WebClient::CompleteLocal(WebRequest& request) {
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
        Resources::ReadFile(*path, request.maxBodyBytes, &tooLarge);
    if (!content) {
        request.error =
            tooLarge ? TooLargeText(request.maxBodyBytes) : "cannot read file " + path->string();
        return;
    }
    request.body = std::move(*content);
    request.status = 200;
}

void WebClient::CompleteTransfer(WebRequest& request, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(request.easy), CURLINFO_RESPONSE_CODE, &status);
    ReleaseTransfer(request);
    std::erase(inFlight, &request);
    request.done = true;
    request.status = status;
    if (request.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        request.error = TooLargeText(request.maxBodyBytes);
    } else if (code != CURLE_OK) {
        request.error = curl_easy_strerror(code);
        std::string detail = request.curlError.c_str();
        if (!detail.empty())
            request.error += ": " + detail;
    }
    if (!request.error.empty())
        request.body.clear();
    finished.push_back(&request);
}

void WebClient::ReleaseTransfer(WebRequest& request) {
    if (!request.easy)
        return;
    auto* easy = static_cast<CURL*>(request.easy);
    curl_multi_remove_handle(Multi(multi), easy);
    curl_easy_cleanup(easy);
    request.easy = nullptr;
}

void WebClient::Forget(WebRequest& request) {
    ReleaseTransfer(request);
    std::erase(inFlight, &request);
    std::erase(local, &request);
    std::erase(finished, &request);
}

} // namespace hex::engine
