/*
 * Fetches http and https addresses through libcurl's multi interface and reads file addresses
 * directly, all driven by Poll. Start puts each request either in flight or on the local list;
 * Poll completes them, moves them to the finished list and then runs their callbacks. While
 * libcurl works, it calls ReadHeader and WriteBody, which fill the request. The lists hold plain
 * pointers to requests the caller owns, so a request's destructor has to take it off them through
 * Forget. A null client pointer in a request means no list holds it any more.
 */
#include "platform/engine/services/WebClient.h"

#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/SharedLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <optional>
#include <strings.h>
#include <unistd.h>

namespace hex::engine {

namespace {

// libcurl and its tree of TLS, LDAP and Kerberos libraries load with the first transfer, not
// with every start: many runs never leave the machine.
struct Curl {
    // The types come from curl's own declarations without linking to the library, since decltype
    // does not evaluate its operand.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_pause) easyPause;
    decltype(&curl_easy_strerror) easyStrerror;
};

// The loaded library, or null (logged once) when it is missing: then every http and https
// request fails as it would with no network.
const Curl* LoadCurl() {
    // The static runs this once, so a failed load is remembered and not tried again.
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        static SharedLibrary library("libcurl.so.4");
        Curl c{};
        // The chain stops at the first function that is missing, so the library's error names that
        // one.
        bool ok = library.Bind(c.globalInit, "curl_global_init") &&
                  library.Bind(c.multiInit, "curl_multi_init") &&
                  library.Bind(c.multiCleanup, "curl_multi_cleanup") &&
                  library.Bind(c.multiAddHandle, "curl_multi_add_handle") &&
                  library.Bind(c.multiRemoveHandle, "curl_multi_remove_handle") &&
                  library.Bind(c.multiPerform, "curl_multi_perform") &&
                  library.Bind(c.multiInfoRead, "curl_multi_info_read") &&
                  library.Bind(c.easyInit, "curl_easy_init") &&
                  library.Bind(c.easyCleanup, "curl_easy_cleanup") &&
                  library.Bind(c.easySetopt, "curl_easy_setopt") &&
                  library.Bind(c.easyGetinfo, "curl_easy_getinfo") &&
                  library.Bind(c.easyPause, "curl_easy_pause") &&
                  library.Bind(c.easyStrerror, "curl_easy_strerror");
        if (!ok) {
            Log::Error("WebClient: libcurl cannot be loaded (" + library.Error() +
                       "); http and https requests fail as with no network");
            return std::nullopt;
        }
        // Has to run before the other libcurl calls; being inside the static's initializer, it
        // runs once, ahead of any use of the table.
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    // Points into the static, so callers may keep the pointer without owning it.
    return curl ? &*curl : nullptr;
}

constexpr const char* kNoNetworkLibrary = "no network: libcurl cannot be loaded";

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

std::string TooLargeText(std::size_t maxBytes) {
    return "body larger than " + std::to_string(maxBytes) + " bytes";
}

// Headers beyond this are no answer the game wants.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Returns a view into the given text, so callers copy it before libcurl reuses its buffer. Line
// ends are cut at the back only, where header lines carry them.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// Stores one piece of the body in the file or in memory. Returning false ends the transfer, with
// bodyTooLarge or writeError telling CompleteTransfer why.
bool WebRequest::Accept(const char* data, std::size_t bytes) {
    // Received never exceeds the limit, so the subtraction cannot wrap, while adding the two sizes
    // could. With a limit of 10 and 8 received, 2 more bytes fit and 3 are refused whole.
    if (bytes > options.maxBodyBytes - received) {
        bodyTooLarge = true;
        return false;
    }
    if (bodyFd >= 0) {
        for (std::size_t written = 0; written < bytes;) {
            // One write may take only part of the piece, so the loop goes on from what was
            // written; an interrupted call is simply repeated.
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
    // Counted only once the whole piece is stored, and before the observer runs, so BodySize
    // already includes the piece it sees.
    received += bytes;
    polledBytes += bytes;
    if (onBody)
        onBody(std::as_bytes(std::span(data, bytes)));
    return true;
}

void WebRequest::CloseBodyFile() {
    if (bodyFd >= 0)
        ::close(bodyFd);
    // Marks the file as closed, so the later calls from Forget or the destructor do not close a
    // descriptor number that may be in use again.
    bodyFd = -1;
}

std::string_view WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Lengths are compared first, since strncasecmp alone would accept a longer name that
        // starts the same. When a header was sent twice the first one wins. The view points into
        // this request's headers.
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), key.size()) == 0)
            return value;
    }
    return {};
}

std::size_t WebClient::WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& request = *static_cast<WebRequest*>(userData);
    std::size_t bytes = size * count;
    // The budget is tested before a piece is taken, so the last one may overshoot it. With a
    // budget of 20000 and pieces of 16000, two are taken (32000) and the third pauses the transfer
    // until ResumePaused.
    if (request.options.bytesPerPoll > 0 && request.polledBytes >= request.options.bytesPerPoll) {
        request.paused = true;
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps the bytes and offers them again
    }
    // Anything short of `bytes` makes libcurl end the transfer.
    return request.Accept(data, bytes) ? bytes : 0;
}

std::size_t WebClient::ReadHeader(char* data, std::size_t size, std::size_t count,
                                  void* userData) {
    auto& request = *static_cast<WebRequest*>(userData);
    std::size_t bytes = size * count;
    // The sum runs over all answers of the transfer, redirects included, because a new status line
    // does not reset it. Going past the limit returns 0, which ends the transfer.
    request.headerBytes += bytes;
    if (request.headerBytes > kMaxHeaderBytes)
        return 0;
    // The data has no terminating NUL, so it is read only through a view of known length.
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        request.headers.clear(); // a new answer: after a redirect only the last one counts
        // "HTTP/1.1 404 Not Found": the reason follows the second space.
        std::size_t code = line.find(' ');
        // A status line without a second space, such as "HTTP/1.1 200", gives an empty reason.
        std::size_t text = code == std::string_view::npos ? code : line.find(' ', code + 1);
        request.reason = text == std::string_view::npos ? std::string()
                                                        : std::string(Trimmed(line.substr(text)));
        return bytes;
    }
    // Splits at the first colon, so a value holding colons stays whole. The blank line that ends
    // the headers has none and is accepted without being stored.
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        request.headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                                     std::string(Trimmed(line.substr(colon + 1))));
    }
    return bytes;
}

// The client pointer is null once the callback's turn has come or the client is gone; then only
// the file may be left to close.
WebRequest::~WebRequest() {
    if (client)
        client->Forget(*this);
    CloseBodyFile();
}

WebClient::WebClient(WebOptions initialOptions) : options(initialOptions) {}

// Requests may outlive the client. Their transfers are released here and their client pointer
// cleared, so their destructors do not call into a dead object. Those not yet done end with an
// error, and no callback runs.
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
    // A multi handle exists only if libcurl loaded, so the table is not null here. The transfers
    // were removed from it above, before it is freed.
    if (multi)
        LoadCurl()->multiCleanup(Multi(multi));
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
    // Set before Start, which opens the file and chooses between memory and disk by this path.
    request->bodyFile = std::move(file);
    return Start(std::move(request));
}

// Hands back a request in every case, even a refused one. Refused requests wait on the local list,
// so the callback runs from Poll and not from inside Get, when the caller does not hold the
// request yet.
std::unique_ptr<WebRequest> WebClient::Start(std::unique_ptr<WebRequest> request) {
    const std::string& url = request->url;
    std::string scheme = SchemeOf(url);
    // When file addresses are not allowed, such an address falls through to the refusal below.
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
    if (request->kind == WebRequest::Kind::Remote && !request->bodyFile.empty()) {
        // Opened before the transfer starts, so a path that cannot be written fails without
        // touching the network. An existing file is emptied, and a new one is readable by its
        // owner only.
        request->bodyFd = ::open(request->bodyFile.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (request->bodyFd < 0) {
            request->kind = WebRequest::Kind::Refused;
            request->done = true;
            request->error =
                "cannot create " + request->bodyFile.string() + ": " + std::strerror(errno);
        }
    }
    // Becoming Refused is what sends a transfer that could not start to the local list, so its
    // callback still runs.
    if (request->kind == WebRequest::Kind::Remote && !StartTransfer(*request)) {
        request->kind = WebRequest::Kind::Refused;
        request->done = true;
        request->error = LoadCurl() ? "cannot start the request" : kNoNetworkLibrary;
    }
    if (request->kind != WebRequest::Kind::Remote)
        local.push_back(request.get());
    return request;
}

bool WebClient::StartTransfer(WebRequest& request) {
    const Curl* curl = LoadCurl();
    if (curl == nullptr)
        return false;
    // Created with the first transfer and then shared by the later ones.
    if (!multi) {
        multi = curl->multiInit();
        if (!multi) {
            Log::Error("WebClient: cannot start libcurl");
            return false;
        }
    }
    CURL* easy = curl->easyInit();
    if (!easy)
        return false;
    // libcurl writes into this buffer during the transfer, so the string must not be resized while
    // the handle lives. The zeros make it read as empty when no detail is given.
    request.curlError.assign(CURL_ERROR_SIZE, '\0');
    curl->easySetopt(easy, CURLOPT_URL, request.url.c_str());
    // Lets Poll get from a finished handle back to its request. The request lives on the heap, so
    // its address holds when the unique_ptr moves.
    curl->easySetopt(easy, CURLOPT_PRIVATE, &request);
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, request.curlError.data());
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so a server cannot lead a request on to a file
    // address.
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The option call is variadic: numbers must be passed as long, here and below, because a plain
    // int would be read with the wrong width.
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    const WebOptions& limits = request.options;
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    if (limits.lowSpeedBytesPerSecond > 0 && limits.lowSpeedSeconds > 0) {
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    }
    // Stops a body whose announced length is too large before it is read; Accept covers answers
    // that announce none.
    curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, &request);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_USERAGENT, "hexmosaic");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, &request);
    if (curl->multiAddHandle(Multi(multi), easy) != CURLM_OK) {
        // The request does not know this handle yet, so nothing else would free it.
        curl->easyCleanup(easy);
        return false;
    }
    // Set only after the handle was added, so a non-null easy means that it belongs to the multi
    // handle, as ReleaseTransfer expects.
    request.easy = easy;
    inFlight.push_back(&request);
    return true;
}

// Does one round of work without waiting for the network. Completion callbacks come last, when
// libcurl is no longer being called and may be given new transfers.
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
        const Curl* curl = LoadCurl(); // loaded: a transfer is in flight
        // Comes before the transfers run, so each starts this round with a fresh byte budget.
        ResumePaused();
        int running = 0;
        curl->multiPerform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl->multiInfoRead(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            void* owner = nullptr;
            // CompleteTransfer removes the handle, after which the message is no longer valid; the
            // result is therefore passed by value.
            curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            CompleteTransfer(*static_cast<WebRequest*>(owner), message->data.result);
        }
    }
    // A request that a callback starts goes on the local or in-flight list, so it waits for the
    // next Poll and cannot keep this loop going.
    while (!finished.empty()) {
        WebRequest& request = *finished.front();
        finished.erase(finished.begin());
        // The request is off every list and its transfer is released, so from here it can be
        // destroyed without the client.
        request.client = nullptr;
        // Moved out first: the callback may destroy the request it is given.
        WebRequest::Completion callback = std::move(request.onDone);
        // A moved-from function has no specified content, so it is emptied explicitly.
        request.onDone = nullptr;
        if (callback)
            callback(request);
    }
}

void WebClient::ResumePaused() {
    const Curl* curl = LoadCurl();
    for (WebRequest* request : inFlight)
        request->polledBytes = 0;
    // Resuming can deliver the held bytes at once, and may pause the transfer again.
    for (WebRequest* request : inFlight) {
        if (request->paused && request->easy) {
            // Cleared before the call because WriteBody may set it again during it. Clearing it
            // afterwards would lose that pause, and the transfer would not be resumed.
            request->paused = false;
            curl->easyPause(static_cast<CURL*>(request->easy), CURLPAUSE_CONT);
        }
    }
}

void WebClient::CompleteLocal(WebRequest& request) {
    // Refused requests already carry their error and done flag from Start.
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
    // Stands in for an HTTP status so that Succeeded holds for files too; a failed read leaves it
    // at 0.
    request.status = 200;
}

// Turns libcurl's result into the request's final state and queues it for its callback. An HTTP
// error status such as 404 is not a failure here: its body is kept and the error stays empty.
void WebClient::CompleteTransfer(WebRequest& request, int curlCode) {
    const Curl* curl = LoadCurl();
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Stays negative when the answer announced no length, which skips the length comparison below.
    curl_off_t announced = -1;
    curl->easyGetinfo(static_cast<CURL*>(request.easy), CURLINFO_RESPONSE_CODE, &status);
    curl->easyGetinfo(static_cast<CURL*>(request.easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                      &announced);
    // Frees the handle, so the status and length had to be read first.
    ReleaseTransfer(request);
    // Closed before the callback, which can then open or move the finished file.
    request.CloseBodyFile();
    std::erase(inFlight, &request);
    request.done = true;
    request.status = status;
    // The request's own reasons come first: when Accept refuses a piece, libcurl reports only a
    // general write error. A body of 900 bytes announced as 1000 is also an error, even when
    // libcurl reports success.
    if (request.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        request.error = TooLargeText(request.options.maxBodyBytes);
    } else if (!request.writeError.empty()) {
        request.error = request.writeError;
    } else if (code == CURLE_OK && announced >= 0 &&
               static_cast<std::uint64_t>(announced) != request.received) {
        request.error = "body of " + std::to_string(request.received) + " bytes, announced " +
                        std::to_string(announced);
    } else if (code != CURLE_OK) {
        request.error = curl->easyStrerror(code);
        // Copied through c_str to stop at the first NUL; the buffer itself has its full fixed
        // length.
        std::string detail = request.curlError.c_str();
        if (!detail.empty())
            request.error += ": " + detail;
    }
    // Drops a partial body held in memory. The count of received bytes stays, and so does whatever
    // was written to a file.
    if (!request.error.empty())
        request.body.clear();
    finished.push_back(&request);
}

// Does nothing without a transfer, so it may be called twice. It leaves the lists to its callers,
// because the client's destructor is walking them when it calls this.
void WebClient::ReleaseTransfer(WebRequest& request) {
    if (!request.easy)
        return;
    const Curl* curl = LoadCurl();
    auto* easy = static_cast<CURL*>(request.easy);
    // libcurl wants a handle taken out of its multi handle before it is freed.
    curl->multiRemoveHandle(Multi(multi), easy);
    curl->easyCleanup(easy);
    request.easy = nullptr;
}

// Cancels whatever is left of a request. Erasing from a list that does not hold it changes
// nothing, so its current stage need not be known.
void WebClient::Forget(WebRequest& request) {
    ReleaseTransfer(request);
    request.CloseBodyFile();
    std::erase(inFlight, &request);
    std::erase(local, &request);
    std::erase(finished, &request);
}

} // namespace hex::engine
