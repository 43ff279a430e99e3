// The desktop's transfers: libcurl's multi interface, opened with the first transfer.
#include "platform/engine/services/Log.h"
#include "platform/engine/services/SharedLibrary.h"
#include "platform/engine/services/WebClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <optional>

namespace hex::engine {

namespace {

// libcurl and its tree of TLS, LDAP and Kerberos libraries load with the first transfer, not
// with every start: many runs never leave the machine.
struct Curl {
    // Taking each pointer's type from curl.h keeps the table in step with the header: a changed
    // signature fails to compile at the calls instead of corrupting them.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    // easySetopt and easyGetinfo stay variadic, so nothing converts their arguments: every value
    // must already have the type its option reads, such as 1L for a long or curl_off_t for the
    // large sizes.
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_pause) easyPause;
    decltype(&curl_easy_strerror) easyStrerror;
};

// The loaded library, or null (logged once) when it is missing: then every http and https
// request fails as it would with no network.
const Curl* LoadCurl() {
    // The lambda runs on the first call and its result is kept, so a library that failed to load
    // is not tried again in this run.
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        // Static as well, because the pointers in the table lead into this library and it has to
        // stay loaded as long as they are used.
        static SharedLibrary library("libcurl.so.4");
        Curl c{};
        // The chain stops at the first name that does not bind. One missing function rejects the
        // whole table, so callers never have to test single pointers.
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
        // Global initialisation has to come before other libcurl calls; the table leaves this
        // lambda only afterwards.
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl ? &*curl : nullptr;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

} // namespace

std::string WebClient::TransferUnavailable() {
    // LoadCurl answers from its stored result here, which separates a missing library from a
    // handle that could not be made or added.
    return LoadCurl() ? "cannot start the request" : "no network: libcurl cannot be loaded";
}

void WebClient::CloseTransfers() {
    // A set `multi` means StartTransfer got the library, so LoadCurl cannot be null here.
    if (multi)
        LoadCurl()->multiCleanup(Multi(multi));
}

std::size_t WebClient::WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& request = *static_cast<WebRequest*>(userData);
    std::size_t bytes = size * count;
    // The budget is compared with what was taken before this chunk, so a chunk that starts below
    // it is taken whole. With bytesPerPoll at 1000 and polledBytes at 0, a chunk of 16000 still
    // passes and the next one pauses. A budget of 0 never pauses.
    if (request.options.bytesPerPoll > 0 && request.polledBytes >= request.options.bytesPerPoll) {
        request.paused = true;
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps the bytes and offers them again
    }
    // Anything short of `bytes` makes libcurl end the transfer.
    return request.Accept(data, bytes) ? bytes : 0;
}

// libcurl keeps the request's address for its callbacks, so the request must not move or die
// before ReleaseTransfer. On false nothing has been added to inFlight.
bool WebClient::StartTransfer(WebRequest& request) {
    const Curl* curl = LoadCurl();
    if (curl == nullptr)
        return false;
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
    // libcurl writes into this buffer until the easy handle is cleaned up, so it must not be
    // resized meanwhile. The zeros make it read as empty when libcurl leaves no detail.
    request.curlError.assign(CURL_ERROR_SIZE, '\0');
    curl->easySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl->easySetopt(easy, CURLOPT_PRIVATE, &request);
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, request.curlError.data());
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set for redirects too, so that a server's answer cannot lead the transfer to another scheme
    // such as file.
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    const WebOptions& limits = request.options;
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // libcurl needs both the rate and the duration to detect a stalled transfer; if either is 0
    // the check stays off.
    if (limits.lowSpeedBytesPerSecond > 0 && limits.lowSpeedSeconds > 0) {
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    }
    // Lets libcurl refuse a body by its announced length, which CompleteTransfer sees as
    // CURLE_FILESIZE_EXCEEDED.
    curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, &request);
    // Keeps libcurl from using signals for its time-outs, which would act on the whole process.
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_USERAGENT, "hexmosaic");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, &request);
    // Until the handle is added and stored in the request, ReleaseTransfer knows nothing of it, so
    // a failure has to clean it up here.
    if (curl->multiAddHandle(Multi(multi), easy) != CURLM_OK) {
        curl->easyCleanup(easy);
        return false;
    }
    request.easy = easy;
    inFlight.push_back(&request);
    return true;
}

void WebClient::PollTransfers() {
    const Curl* curl = LoadCurl(); // loaded: a transfer is in flight
    // Before multiPerform, so that this Poll's transfers start with a fresh byte budget.
    ResumePaused();
    int running = 0;
    // Does not wait for the network; WriteBody and ReadHeader run inside this call.
    curl->multiPerform(Multi(multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl->multiInfoRead(Multi(multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* owner = nullptr;
        curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // The result goes by value: CompleteTransfer removes the handle, and libcurl's message is
        // not valid after that.
        CompleteTransfer(*static_cast<WebRequest*>(owner), message->data.result);
    }
}

void WebClient::ResumePaused() {
    const Curl* curl = LoadCurl();
    for (WebRequest* request : inFlight)
        request->polledBytes = 0;
    // Resuming can deliver the held bytes at once, and may pause the transfer again.
    for (WebRequest* request : inFlight) {
        if (request->paused && request->easy) {
            // Cleared before the call, since WriteBody may set it again during it. Clearing it
            // afterwards would lose that pause and the transfer would never be resumed.
            request->paused = false;
            curl->easyPause(static_cast<CURL*>(request->easy), CURLPAUSE_CONT);
        }
    }
}

void WebClient::CompleteTransfer(WebRequest& request, int curlCode) {
    const Curl* curl = LoadCurl();
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Stays -1 when the server announced no length, which skips the length comparison below.
    curl_off_t announced = -1;
    curl->easyGetinfo(static_cast<CURL*>(request.easy), CURLINFO_RESPONSE_CODE, &status);
    curl->easyGetinfo(static_cast<CURL*>(request.easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                      &announced);
    // Only after both queries, as this frees the easy handle they read from. The error text
    // survives because its buffer belongs to the request.
    ReleaseTransfer(request);
    request.CloseBodyFile();
    std::erase(inFlight, &request);
    request.done = true;
    request.status = status;
    // The specific causes come first: a chunk refused by WriteBody ends with libcurl's general
    // write error, which would hide the reason. A status such as 404 is no error here; it is
    // reported in `status` alone.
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
        std::string detail = request.curlError.c_str();
        if (!detail.empty())
            request.error += ": " + detail;
    }
    // A failed request keeps no partial body in memory.
    if (!request.error.empty())
        request.body.clear();
    finished.push_back(&request);
}

// Does nothing on a second call, since `easy` is null by then. The handle leaves the multi handle
// before it is cleaned up, the order libcurl requires.
void WebClient::ReleaseTransfer(WebRequest& request) {
    if (!request.easy)
        return;
    const Curl* curl = LoadCurl();
    auto* easy = static_cast<CURL*>(request.easy);
    curl->multiRemoveHandle(Multi(multi), easy);
    curl->easyCleanup(easy);
    request.easy = nullptr;
}

} // namespace hex::engine
