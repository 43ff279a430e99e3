#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hex::engine {

class WebClient;

// Limits applied to every request a client starts.
struct WebOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
};

// One GET of an http, https or file:// address, filled in by WebClient::Poll on the main
// thread. Destroying it while it is in flight cancels the transfer; its completion
// callback is then never called.
class WebRequest {
public:
    using Completion = std::function<void(const WebRequest&)>;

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
    bool Succeeded() const { return done && error.empty() && status >= 200 && status < 300; }
    const std::string& Text() const { return body; }
    std::span<const std::byte> Bytes() const { return std::as_bytes(std::span(body)); }

private:
    friend class WebClient;
    enum class Kind { Remote, File, Refused };

    WebRequest(WebClient* owner, std::string address, Completion callback, std::size_t maxBody)
        : client(owner), url(std::move(address)), onDone(std::move(callback)),
          maxBodyBytes(maxBody) {}

    WebClient* client;
    std::string url;
    Completion onDone;
    std::size_t maxBodyBytes;
    Kind kind = Kind::Remote;
    void* easy = nullptr; // the transfer's CURL handle while in flight
    std::string curlError;
    bool bodyTooLarge = false;

    bool done = false;
    std::string error;
    long status = 0;
    std::string body;
};

} // namespace hex::engine
