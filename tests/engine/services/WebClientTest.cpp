/*
 * Drives the web client against temporary files and loopback servers, checking results, limits and
 * the lifetime of requests. A request is started by Get or Download, moves forward only while the
 * test calls Poll, and reports through its callback inside Poll. The caller owns the request:
 * dropping it cancels the transfer, and the client may also be destroyed first. Server callbacks
 * run on another thread, so the values they share with a test are guarded, whereas client
 * callbacks run on the thread of the test.
 */
#include "platform/engine/services/WebClient.h"

#include "engine/services/LocalServer.h"
#include "engine/services/ServicesTestSupport.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <fstream>
#include <sstream>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hex::engine {
namespace {

using testing::FileAddress;
using testing::ListeningSocket;
using testing::LocalHttpServer;
using testing::TempFolder;
using testing::WriteFile;

// Binary mode and the stream buffer keep each byte as it is, so the result can be compared with
// what a server sent.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Polls as the main loop would until the request is done or a generous deadline passes.
void PollUntilDone(WebClient& client, const WebRequest& request) {
    // The deadline keeps a stuck transfer from hanging the run; the expectations after the call
    // then fail instead.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    client.Poll(); // completion callbacks run in the Poll after the transfer ends
}

TEST(WebClient, FileAddressCompletesOnTheNextPoll) {
    TempFolder folder;
    WriteFile(folder / "conf.txt", "ad_provider=1;x=2");
    WebClient client;
    int calls = 0;
    auto request = client.Get(FileAddress(folder / "conf.txt"), [&](const WebRequest& done) {
        ++calls;
        EXPECT_EQ(done.Text(), "ad_provider=1;x=2");
    });
    // Even a local file is not delivered by Get itself, so callers can store the returned request
    // before its callback runs.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.PendingCount(), 1);

    client.Poll();
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Bytes().size(), 17u);
    EXPECT_EQ(calls, 1);
    client.Poll();
    // A finished request stays alive in `request`, yet later polls must not report it again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST(WebClient, MissingFileFailsWithAnError) {
    TempFolder folder;
    WebClient client;
    bool called = false;
    auto request =
        client.Get(FileAddress(folder / "nothing.png"), [&](const WebRequest&) { called = true; });
    client.Poll();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("nothing.png"), std::string::npos);
    // No HTTP answer exists for a failed file, so the status stays 0, whereas a file that was read
    // reports 200.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_TRUE(called);
}

TEST(WebClient, OtherSchemesFailAtOnce) {
    const char* refused[] = {"ftp://example.org/a",   "gopher://example.org",
                             "javascript:alert(1)",   "data:text/plain,hi",
                             "market://details?id=x", "/etc/hostname",
                             "example.org/a",         ""};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        LogCapture log;
        WebClient client;
        bool called = false;
        auto request = client.Get(address, [&](const WebRequest&) { called = true; });
        // A refused address is finished as soon as Get returns, before any Poll; only the callback
        // has to wait.
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Error().find("refused"), std::string::npos);
        EXPECT_FALSE(called); // callbacks only ever run inside Poll
        client.Poll();
        EXPECT_TRUE(called);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    }
}

TEST(WebClient, FileLargerThanTheCapFails) {
    TempFolder folder;
    WriteFile(folder / "big.bin", std::string(2000, 'x'));
    WebClient client({.maxBodyBytes = 1000});
    auto request = client.Get(FileAddress(folder / "big.bin"));
    client.Poll();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->Error().find("larger than 1000"), std::string::npos);
    // A body over the cap is not kept in part, so a caller cannot mistake the first 1000 bytes for
    // the file.
    EXPECT_TRUE(request->Text().empty());
}

TEST(WebClient, HttpAnswersKeepStatusAndBody) {
    struct Case {
        int status;
        std::string body;
        bool succeeded;
    };
    // A 404 or 500 is a complete answer: Error stays empty and the body is readable, but Succeeded
    // is false. Callers that need to tell a failed transfer from a bad status have to look at
    // both.
    const Case cases[] = {{200, "0", true}, {404, "not here", false}, {500, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Guards `seenHead`, which the server thread writes. Both are declared before the server,
        // so they are still there when its destructor joins that thread.
        std::mutex seenLock;
        std::string seenHead;
        LocalHttpServer server([&](const std::string& head) {
            std::lock_guard lock(seenLock);
            seenHead = head;
            return LocalHttpServer::Response(c.status, c.body);
        });
        WebClient client;
        auto request = client.Get(server.Url("/check?req=org.hexmosaic.game"));
        PollUntilDone(client, *request);
        EXPECT_TRUE(request->Error().empty()) << request->Error();
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Succeeded(), c.succeeded);
        std::lock_guard lock(seenLock);
        // rfind with position 0 can match only at the start, which makes this a prefix test on the
        // request line.
        EXPECT_EQ(seenHead.rfind("GET /check?req=org.hexmosaic.game HTTP/1.1\r\n", 0), 0u);
    }
}

TEST(WebClient, HttpBodyOverTheCapFails) {
    // Announced by its length, and streamed without one until the connection closes.
    for (bool withLength : {true, false}) {
        SCOPED_TRACE(withLength);
        LocalHttpServer server([&](const std::string&) {
            // The body is sixteen times the cap, so the client gives up long before the end and
            // the server's send loop stops early.
            return LocalHttpServer::Response(200, std::string(64 * 1024, 'b'), "", withLength);
        });
        WebClient client({.maxBodyBytes = 4096});
        auto request = client.Get(server.Url("/pic/big.png"));
        PollUntilDone(client, *request);
        EXPECT_NE(request->Error().find("larger than 4096"), std::string::npos) << request->Error();
        EXPECT_FALSE(request->Succeeded());
        EXPECT_TRUE(request->Text().empty());
    }
}

TEST(WebClient, TimesOutAgainstAServerThatNeverAnswers) {
    ListeningSocket silent;
    // The kernel completes the connection although nobody accepts it, so the connect limit is not
    // what ends this; the total of 300 ms is.
    WebClient client({.connectTimeoutMs = 1000, .totalTimeoutMs = 300});
    auto request = client.Get(silent.Url("/slow"));
    PollUntilDone(client, *request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST(WebClient, RedirectsStayOnHttpAndAreLimited) {
    // Sends the client from http to a local file. The empty text below shows that the file's
    // content did not come through.
    LocalHttpServer toFile([](const std::string&) {
        return LocalHttpServer::Response(302, "", "Location: file:///etc/hostname\r\n");
    });
    WebClient client({.maxRedirects = 3});
    auto request = client.Get(toFile.Url("/a"));
    PollUntilDone(client, *request);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Text(), "");

    // Atomic because the server thread counts while the test reads.
    std::atomic<int> hops = 0;
    LocalHttpServer loop([&](const std::string&) {
        ++hops;
        return LocalHttpServer::Response(302, "", "Location: /again\r\n");
    });
    auto looping = client.Get(loop.Url("/start"));
    PollUntilDone(client, *looping);
    EXPECT_NE(looping->Error().find("redirect"), std::string::npos) << looping->Error();
    EXPECT_EQ(hops, 4); // the first request and three redirects
}

TEST(WebClient, DownloadStreamsToAFileWithinAByteBudgetPerPoll) {
    const std::string picture(300 * 1024, 'p');
    LocalHttpServer server([&](const std::string&) {
        return LocalHttpServer::Response(200, picture, "Content-MD5: abc==\r\n");
    });
    TempFolder folder;
    WebClient client;
    WebOptions limits;
    // Overrides the budget for this one request; the client itself was built with its defaults.
    limits.bytesPerPoll = 32 * 1024;
    std::size_t observed = 0;
    std::size_t mostInOnePoll = 0;
    auto request = client.Download(server.Url("/pic/a.png"), folder / "a.part", limits, {});
    // Set after Download has returned and still sees the whole body, as nothing is delivered
    // before the first Poll.
    request->SetBodyObserver([&](std::span<const std::byte> bytes) { observed += bytes.size(); });
    int polls = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        // The growth of the body across one Poll is what that Poll delivered, which is the amount
        // the budget limits.
        std::size_t before = request->BodySize();
        client.Poll();
        mostInOnePoll = std::max(mostInOnePoll, request->BodySize() - before);
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    // The body goes to the file, so Text stays empty while BodySize still counts the bytes.
    EXPECT_TRUE(request->Text().empty());
    EXPECT_EQ(request->BodySize(), picture.size());
    EXPECT_EQ(observed, picture.size());
    // One delivery may pass the budget by at most one piece of libcurl's buffer.
    EXPECT_LE(mostInOnePoll, limits.bytesPerPoll + CURL_MAX_WRITE_SIZE);
    // With libcurl's usual 16 KiB buffer a Poll delivers at most 48 KiB, so 300 KiB need at least
    // 307200 / 49152 = 6 polls in whole numbers.
    EXPECT_GE(polls, static_cast<int>(picture.size() / (limits.bytesPerPoll + CURL_MAX_WRITE_SIZE)));
    // The server sent "Content-MD5", so the lookup must ignore case; an absent header reads as an
    // empty string.
    EXPECT_EQ(request->Header("content-md5"), "abc==");
    EXPECT_EQ(request->Header("X-Missing"), "");
    EXPECT_EQ(ReadFile(folder / "a.part"), picture);
}

TEST(WebClient, ShortBodyFailsAndFileAddressesCanBeRefused) {
    LocalHttpServer shortBody([](const std::string&) {
        // Promises 10 bytes and sends 3. The last argument turns off the helper's own length line,
        // which would otherwise add a second, correct one.
        return LocalHttpServer::Response(200, "abc", "Content-Length: 10\r\n", false);
    });
    WebClient client;
    auto cut = client.Get(shortBody.Url("/a"));
    PollUntilDone(client, *cut);
    EXPECT_FALSE(cut->Succeeded());
    EXPECT_FALSE(cut->Error().empty());

    TempFolder folder;
    WriteFile(folder / "a", "a");
    WebOptions remoteOnly;
    // Applies to this request only: the same client accepts file addresses by default, as the
    // other tests show.
    remoteOnly.allowFileAddresses = false;
    auto local = client.Get(FileAddress(folder / "a"), remoteOnly, {});
    EXPECT_TRUE(local->IsDone());
    EXPECT_NE(local->Error().find("refused"), std::string::npos);
}

TEST(WebClient, AbandonedRequestIsCancelledSafely) {
    ListeningSocket silent;
    WebClient client;
    bool called = false;
    auto request = client.Get(silent.Url(), [&](const WebRequest&) { called = true; });
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 1);
    // Destroying the request is the way to cancel it. It leaves the pending count at once, without
    // a Poll, and its callback must never run.
    request.reset();
    EXPECT_EQ(client.PendingCount(), 0);
    for (int i = 0; i < 5; ++i)
        client.Poll();
    EXPECT_FALSE(called);
}

TEST(WebClient, CallbackMayDestroyItsOwnAndOtherRequests) {
    TempFolder folder;
    WriteFile(folder / "a", "a");
    WebClient client;
    // Declared after the client, so both are destroyed before it, and before the lambdas, so these
    // can capture them by reference.
    std::unique_ptr<WebRequest> first, second;
    int calls = 0;
    first = client.Get(FileAddress(folder / "a"), [&](const WebRequest&) {
        ++calls;
        // Destroys the request whose callback is running. The next line still reads a capture, so
        // the client has to keep the callable alive until it returns and must not touch the
        // request afterwards.
        first.reset();
        second.reset();
    });
    second = client.Get(FileAddress(folder / "a"), [&](const WebRequest&) { ++calls; });
    client.Poll();
    // The second request was due in the same Poll, but it was destroyed before its turn, so only
    // the first callback counts.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first, nullptr);
}

TEST(WebClient, CallbackMayStartTheNextRequest) {
    TempFolder folder;
    WriteFile(folder / "a", "a");
    WriteFile(folder / "b", "b");
    WebClient client;
    std::unique_ptr<WebRequest> next;
    std::string order;
    auto first = client.Get(FileAddress(folder / "a"), [&](const WebRequest& done) {
        order += done.Text();
        // Starts a request while the client is inside Poll, so its list of requests grows during
        // the walk. The new one must wait for the next Poll, which is why `order` is "a" first and
        // "ab" after that.
        next = client.Get(FileAddress(folder / "b"),
                          [&](const WebRequest& later) { order += later.Text(); });
    });
    client.Poll();
    EXPECT_EQ(order, "a");
    client.Poll();
    EXPECT_EQ(order, "ab");
}

TEST(WebClient, RequestOutlivingItsClientReadsAsFailed) {
    ListeningSocket silent;
    // Lives outside the inner block, so the client is destroyed while the transfer is still open.
    std::unique_ptr<WebRequest> request;
    {
        WebClient client;
        request = client.Get(silent.Url());
        client.Poll();
    }
    // The request must not reach back into the dead client: it reads as done with an error, so a
    // loop waiting on IsDone still ends.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
}

} // namespace
} // namespace hex::engine
