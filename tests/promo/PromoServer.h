#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace hex::promo::testing {

// An HTTP server on 127.0.0.1 at a free port, on its own threads, for the routes a test
// adds before Start. Handlers must end by themselves: they may wait, but boundedly.
class PromoServer {
public:
    PromoServer() = default;
    ~PromoServer() { Stop(); }
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    httplib::Server& Routes() { return server; }

    // The game makes its own promotion only as an ad provider, after the ad check: answer
    // the check with "ads may run" (before Start), and give online parameters naming "own".
    void AnswerAdCheck() {
        server.Get("/check", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("0", "text/plain");
        });
    }
    std::string OwnPromotionParams() const {
        return R"({"ad_provider":"own=1","ip_filter":"exe=1;check=)" + Url("/check") + "\"}";
    }

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        if (!thread.joinable())
            return;
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// A port where nothing listens: bound once, then let go, so connecting is refused.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace hex::promo::testing
