#pragma once

#include "platform/engine/services/Web.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

// Starts GET requests and advances them from the main loop: Poll once a frame. No
// threads of its own (libcurl's multi interface; the browser's fetch on the web page); file://
// reads and refused addresses complete on the next Poll, which is also where every completion
// callback runs. TLS certificates are verified, and redirects stay on http and https.
class WebClient {
public:
    explicit WebClient(WebOptions options = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    const WebOptions& Options() const { return options; }
    // Applies to requests started afterwards.
    void SetOptions(const WebOptions& newOptions) { options = newOptions; }

    // An address that is not http, https or file:// gives a request that is done at once
    // with an error.
    std::unique_ptr<WebRequest> Get(std::string_view url, WebRequest::Completion onDone = {});
    // With limits of its own instead of the client's.
    std::unique_ptr<WebRequest> Get(std::string_view url, const WebOptions& limits,
                                    WebRequest::Completion onDone);
    // The body goes to `file` (created or replaced) instead of memory; the file is closed, not
    // synced, when the request is done, and left for the caller whatever the outcome.
    std::unique_ptr<WebRequest> Download(std::string_view url, std::filesystem::path file,
                                         const WebOptions& limits, WebRequest::Completion onDone);
    void Poll();
    // Requests started and not yet completed.
    int PendingCount() const { return static_cast<int>(inFlight.size() + local.size()); }

    // From the web page's fetch callbacks: how much of a body was announced and has arrived,
    // or (ended) that the answer is complete or failed.
    static void TransferProgressed(WebRequest& request, std::uint64_t announced,
                                   std::uint64_t received, bool ended);

private:
    friend class WebRequest;

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* userData);
    static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* userData);
    std::unique_ptr<WebRequest> Start(std::unique_ptr<WebRequest> request);
    // The transfers of http and https requests, done by the platform's own client.
    bool StartTransfer(WebRequest& request);
    void PollTransfers();
    void CloseTransfers();
    static std::string TransferUnavailable(); // why a transfer could not start
    static std::string TooLargeText(std::size_t maxBytes);
    void ResumePaused();
    void CompleteLocal(WebRequest& request);
    void CompleteTransfer(WebRequest& request, int curlCode);
    void ReleaseTransfer(WebRequest& request);
    void Forget(WebRequest& request);

    WebOptions options;
    void* multi = nullptr;
    std::vector<WebRequest*> inFlight; // curl transfers
    std::vector<WebRequest*> local;    // file reads and refusals, done on the next Poll
    std::vector<WebRequest*> finished; // waiting for their completion callback
};

} // namespace hex::engine
