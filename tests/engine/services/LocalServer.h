/*
 * Provides servers on the loopback address, so that web tests need no outside network. One class
 * only holds a listening socket; the other adds a thread that accepts connections on such a socket
 * and answers them one at a time. The text of an answer comes from a callback that runs on the
 * server's thread, so whatever it shares with the test needs a lock or an atomic. Destroying the
 * server stops and joins that thread before the socket closes.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace hex::engine::testing {

// A socket listening on 127.0.0.1 at a free port. Connections complete in the kernel's
// backlog even when nobody accepts them, so on its own it is a server that never answers.
class ListeningSocket {
public:
    ListeningSocket() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0, which asks the kernel to pick a free one; parallel test runs
        // then do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: each step needs the one before it, and getsockname comes last to
        // overwrite the address with the port bind really got. Any failure aborts, as no test
        // could go on without a port.
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd, 16) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port = ntohs(address.sin_port);
    }
    ~ListeningSocket() { close(fd); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    int Fd() const { return fd; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    int fd = -1;
    int port = 0;
};

// A plain HTTP/1.1 server on its own thread: reads each request's head and sends what
// `respond` makes of it, then closes the connection.
class LocalHttpServer {
public:
    using Respond = std::function<std::string(const std::string& requestHead)>;

    explicit LocalHttpServer(Respond respondWith)
        : respond(std::move(respondWith)), thread([this] { Serve(); }) {}
    ~LocalHttpServer() {
        // Serve looks at the flag between connections, so an idle server ends within about 20 ms,
        // while one in the middle of a request finishes that first.
        stop = true;
        thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const { return listening.Url(path); }

    // Builds a whole answer; a body of "abc" gets "Content-Length: 3". Each line in `extraHeaders`
    // must bring its own "\r\n". Without a length, the client learns where the body ends only from
    // the connection closing, or from a length given in `extraHeaders`.
    static std::string Response(int status, const std::string& body,
                                const std::string& extraHeaders = "", bool withLength = true) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + extraHeaders;
        if (withLength)
            head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return head + "Connection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        while (!stop) {
            pollfd waiting{listening.Fd(), POLLIN, 0};
            // A short wait instead of a blocking accept, so that the loop gets back to the stop
            // flag even if nobody connects.
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            int connection = accept(listening.Fd(), nullptr, nullptr);
            if (connection < 0)
                continue;
            std::string head;
            char buffer[1024];
            // The head may arrive in several pieces, so reading goes on until the blank line that
            // ends it. A client that hangs up or stays quiet for two seconds ends the loop too,
            // and `respond` then gets what has come so far, perhaps an empty string.
            while (head.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{connection, POLLIN, 0};
                if (poll(&readable, 1, 2000) <= 0)
                    break;
                ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            std::string answer = respond(head);
            for (std::size_t sent = 0; sent < answer.size();) {
                // One send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a
                // closed connection into an error result; otherwise SIGPIPE would end the test
                // process.
                ssize_t n =
                    send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break; // the client hung up, as it does past the body cap
                sent += static_cast<std::size_t>(n);
            }
            shutdown(connection, SHUT_WR);
            close(connection);
        }
    }

    ListeningSocket listening;
    Respond respond;
    // Atomic because the destroying thread sets it while the server thread reads it.
    std::atomic<bool> stop{false};
    // Must stay the last member: members are initialised in the order of their declaration, and
    // the thread uses the other three as soon as it starts.
    std::thread thread;
};

} // namespace hex::engine::testing
