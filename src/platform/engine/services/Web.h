#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hex::engine {

class WebClient;

// Limits applied to every request a client starts.
struct WebOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // A transfer whose speed stays under this many bytes a second for lowSpeedSeconds ends.
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 10;
    // Checked on the announced length and again while reading.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
    // What one transfer takes in one Poll; past it, it pauses until the next Poll, so a large
    // download spreads over frames. 0: no limit.
    std::size_t bytesPerPoll = 0;
    bool allowFileAddresses = true;
};

// One GET of an http, https or file:// address, filled in by WebClient::Poll on the main
// thread. Destroying it while it is in flight cancels the transfer; its completion
// callback is then never called.
class WebRequest {
public:
    using Completion = std::function<void(const WebRequest&)>;
    // Sees each piece of the body as it arrives, in order.
    using BodyObserver = std::function<void(std::span<const std::byte>)>;

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url; }
    bool IsDone() const { return done; }
    // Empty once the transfer finished, whatever the HTTP status; otherwise why it failed
    // (refused address, connection, time-out, body too large, unreadable file).
    const std::string& Error() const { return error; }
    // The HTTP status; 200 for a file read; 0 when no answer arrived.
    long StatusCode() const { return status; }
    // The reason phrase of the final answer's status line ("Not Found"); empty when none.
    const std::string& StatusText() const { return reason; }
    bool Succeeded() const { return done && error.empty() && status >= 200 && status < 300; }
    // Empty for a download to a file.
    const std::string& Text() const { return body; }
    std::span<const std::byte> Bytes() const { return std::as_bytes(std::span(body)); }
    // Bytes of the body received so far, also for a download to a file.
    std::size_t BodySize() const { return received; }
    // The file a download writes to; empty for a request kept in memory.
    const std::filesystem::path& BodyFile() const { return bodyFile; }
    // A header of the final answer (after redirects), name matched without regard to case;
    // empty when it was not sent.
    std::string_view Header(std::string_view name) const;

    void SetBodyObserver(BodyObserver observer) { onBody = std::move(observer); }

private:
    friend class WebClient;
    enum class Kind { Remote, File, Refused };

    WebRequest(WebClient* owner, std::string address, Completion callback,
               const WebOptions& limits)
        : client(owner), url(std::move(address)), onDone(std::move(callback)), options(limits) {}

    bool Accept(const char* data, std::size_t bytes);
    void CloseBodyFile();

    WebClient* client;
    std::string url;
    Completion onDone;
    BodyObserver onBody;
    WebOptions options;
    Kind kind = Kind::Remote;
    void* easy = nullptr;       // the transfer's handle while in flight (CURL, or the page's fetch)
    bool transferEnded = false; // the page's fetch: answered or failed, body not all taken yet
    std::size_t bodyTaken = 0;  // the page's fetch: bytes of the answer handed to Accept
    std::string curlError;
    bool bodyTooLarge = false;
    std::string writeError;
    std::filesystem::path bodyFile;
    int bodyFd = -1;
    std::size_t polledBytes = 0; // taken in the current Poll
    bool paused = false;
    std::size_t headerBytes = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string reason;
    std::size_t received = 0;

    bool done = false;
    std::string error;
    long status = 0;
    std::string body;
};

} // namespace hex::engine
