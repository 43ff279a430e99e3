/*
 * Drives the downloader against a local server whose routes give good and faulty answers, then
 * checks the cache folder, the callbacks and the queue. A test starts the server, creates a
 * TestHost for the data folder and the frames, fetches AssetDownloader::Instance() after that,
 * queues addresses and steps frames with RunUntilIdle. The limits live in the shared SelfAdDefine
 * settings, so tests that change them do it before the host is created and put the old ones back
 * at the end.
 */
#include "promo/AssetDownloader.h"

#include "promo/PromoFixtures.h"
#include "promo/PromoServer.h"
#include "promo/SelfAdDefine.h"
#include "support/TestHost.h"
#include "utils/Utils.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <vector>

namespace hex::promo {
namespace {

using testing::ContentMd5;
using testing::PromoServer;
using testing::SmallPng;

constexpr std::size_t kCap = 64 * 1024;

// A missing file gives an empty string, so a check for non-empty content also fails when the file
// is not there.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Short limits, so the time-outs of the table take about a second.
class ShortLimits {
public:
    // Copies the whole settings first, so the destructor can restore them however the test ends,
    // also after a failed ASSERT.
    ShortLimits() : saved(SelfAdDefine::Settings()) {
        PromoSettings settings = saved;
        settings.picture.connectTimeoutMs = 1000;
        // Less than the 2500 ms that /stall.png waits, so that request runs out of time before an
        // answer comes.
        settings.picture.totalTimeoutMs = 1500;
        settings.picture.lowSpeedBytesPerSecond = 1024;
        settings.picture.lowSpeedSeconds = 1;
        settings.picture.maxBodyBytes = kCap;
        settings.picture.bytesPerPoll = 16 * 1024;
        SelfAdDefine::SetSettings(settings);
    }
    ~ShortLimits() { SelfAdDefine::SetSettings(saved); }

private:
    PromoSettings saved;
};

// Runs frames, as the game would, until the queue is empty (bounded).
void RunUntilIdle(hex::testing::TestHost& host, AssetDownloader& downloader) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A running task counts as well as the waiting ones, so an emptied list alone does not end the
    // loop. After 30 seconds it gives up and leaves the verdict to the caller's checks.
    while ((downloader.isRunning || !downloader.taskList.empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    host.Step();
}

// Starts with the bytes of a real picture and pads them with x (or cuts them, for a smaller size),
// so a look at the first bytes alone would not refuse the body.
std::string PngOfSize(std::size_t size) {
    std::string body = SmallPng();
    body.resize(size, 'x');
    return body;
}

// Handlers run on the server's threads after this function has returned, so they capture by value.
// A content provider in turn runs after its handler has returned, so it shares ownership of its
// body.
void AddFaultRoutes(httplib::Server& routes) {
    const std::string png = SmallPng();
    routes.Get("/good.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-MD5", ContentMd5(png));
        res.set_content(png, "image/png");
    });
    routes.Get("/photo.jpg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(testing::JpegStart(), "image/jpeg");
    });
    routes.Get("/bomb.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(testing::PngClaiming(100000), "image/png");
    });
    routes.Get("/missing.png",
               [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    routes.Get("/error.png", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html><body>Internal Server Error\n\x01</body></html>", "text/html");
    });
    routes.Get("/stall.png", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content(SmallPng(), "image/png");
    });
    // Status and type claim a picture; only the bytes show otherwise.
    routes.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>this is no picture</html>", "image/png");
    });
    routes.Get("/empty.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "image/png");
    });
    routes.Get("/nocontent.png",
               [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // One byte over the limit, with the length in the header, so the size is known before the body
    // arrives.
    routes.Get("/huge-announced.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(PngOfSize(kCap + 1), "image/png");
    });
    routes.Get("/huge-unannounced.png", [](const httplib::Request&, httplib::Response& res) {
        // No length is given, so only counting the bytes as they arrive shows that the body is
        // four times the limit. The provider gets the offset reached so far and sends up to 8192
        // bytes a call, 32 pieces in all.
        auto body = std::make_shared<std::string>(PngOfSize(4 * kCap));
        res.set_content_provider("image/png", [body](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            std::size_t n = std::min<std::size_t>(8192, body->size() - offset);
            return sink.write(body->data() + offset, n);
        });
    });
    routes.Get("/drip.png", [](const httplib::Request&, httplib::Response& res) {
        auto body = std::make_shared<std::string>(PngOfSize(4096));
        // Announces 4096 bytes, which at 160 a second would take over 25 seconds; the speed limit
        // or the 1500 ms total ends it long before.
        res.set_content_provider(body->size(), "image/png",
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // 16 bytes every 100 ms: far under 1 KB a second; at most 3 s.
                                     if (offset >= 480)
                                         return false;
                                     std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                     return sink.write(body->data() + offset, 16);
                                 });
    });
    routes.Get("/short.png", [](const httplib::Request&, httplib::Response& res) {
        auto body = std::make_shared<std::string>(PngOfSize(2048));
        // Announces 2048 bytes and sends half, so the loss shows against the length.
        res.set_content_provider(body->size(), "image/png",
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset >= 1024)
                                         return false; // hang up before the announced end
                                     return sink.write(body->data() + offset, 1024);
                                 });
    });
    routes.Get("/cut-chunked.png", [](const httplib::Request&, httplib::Response& res) {
        auto body = std::make_shared<std::string>(PngOfSize(2048));
        // Chunked, so there is no length to compare with: only the missing final chunk tells the
        // cut body from a whole one.
        res.set_chunked_content_provider("image/png",
                                         [body](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset >= 1024)
                                                 return false; // no final chunk
                                             return sink.write(body->data() + offset, 1024);
                                         });
    });
    routes.Get("/wrong-md5.png", [png](const httplib::Request&, httplib::Response& res) {
        // A whole picture under the digest of another text, so only comparing the digest can
        // refuse it.
        res.set_header("Content-MD5", ContentMd5("something else"));
        res.set_content(png, "image/png");
    });
    routes.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/good.png");
    });
    routes.Get("/to-file.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
}

TEST(AssetDownloader, CachesOnlyWholePicturesAndKeepsTheQueueMoving) {
    ShortLimits limits;
    PromoServer server;
    AddFaultRoutes(server.Routes());
    server.Start();
    hex::testing::TestHost host;
    AssetDownloader* downloader = AssetDownloader::Instance();
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/a.png";

    struct Case {
        std::string url;
        bool cached;
    };
    const std::vector<Case> cases = {
        {server.Url("/good.png"), true},
        {server.Url("/photo.jpg"), true},
        {server.Url("/bomb.png"), false},
        {server.Url("/missing.png"), false},
        {server.Url("/error.png"), false},
        {closed, false},
        {server.Url("/stall.png"), false},
        {server.Url("/garbage.png"), false},
        {server.Url("/empty.png"), false},
        {server.Url("/nocontent.png"), false},
        {server.Url("/huge-announced.png"), false},
        {server.Url("/huge-unannounced.png"), false},
        {server.Url("/drip.png"), false},
        {server.Url("/short.png"), false},
        {server.Url("/cut-chunked.png"), false},
        {server.Url("/wrong-md5.png"), false},
        {server.Url("/moved.png"), true},
        {server.Url("/to-file.png"), false},
        {"file:///etc/hostname", false},
    };
    std::vector<std::string> calledBack;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A good picture after each case shows that the queue went on, and in order.
        downloader->StartDownload(cases[i].url, [&calledBack, i](const std::string& path) {
            calledBack.push_back(std::to_string(i) + ":" + path);
        });
        // The query gives each of these an address and so a cache name of its own, while the
        // server still matches the route /good.png.
        std::string after = server.Url("/good.png?after=" + std::to_string(i));
        downloader->StartDownload(after, [&calledBack, i](const std::string&) {
            calledBack.push_back("after " + std::to_string(i));
        });
    }
    RunUntilIdle(host, *downloader);

    // For case 0 the list gets "0:" with the cache path, then "after 0"; for the refused case 2
    // just "after 2", as a failed download must not call back. Comparing whole lists checks order,
    // missing calls and repeated calls at once.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        std::filesystem::path file = downloader->CachePath(cases[i].url);
        if (cases[i].cached) {
            expected.push_back(std::to_string(i) + ":" + file.string());
            EXPECT_FALSE(ReadFile(file).empty());
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        expected.push_back("after " + std::to_string(i));
    }
    EXPECT_EQ(calledBack, expected);
    // Only the cache files are left: no temporary file of any task.
    for (const auto& entry : std::filesystem::directory_iterator(host.DataFolder())) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".download")) << name;
    }
    // Named by the queued address, not the one it was redirected to.
    EXPECT_EQ(downloader->GetCachedAssetFilePath(server.Url("/moved.png")),
              (host.DataFolder() / utils::Utils::Md5Sum(server.Url("/moved.png"))).string());
}

TEST(AssetDownloader, QueuedTwiceFetchedTwiceAndLeftoversAreRemovedAtStart) {
    PromoServer server;
    // Atomic, as the handler counts on a server thread while the callbacks read it on the test's
    // side.
    std::atomic<int> requests = 0;
    server.Routes().Get("/a.png", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content(SmallPng(), "image/png");
    });
    server.Start();
    // Outlives both hosts, so the second one starts on the files the first one left.
    hex::testing::TempFolder folder;
    const std::string url = server.Url("/a.png");
    {
        hex::testing::TestHost host({.dataFolder = folder.Path()});
        AssetDownloader* downloader = AssetDownloader::Instance();
        // Queued twice, fetched twice: each callback comes after a download of its own.
        std::vector<int> requestsAtCall;
        for (int task = 0; task < 2; ++task)
            downloader->StartDownload(url, [&](const std::string& path) {
                EXPECT_EQ(path, (folder / utils::Utils::Md5Sum(url)).string());
                requestsAtCall.push_back(requests);
            });
        RunUntilIdle(host, *downloader);
        // The first callback ran before the second request was made, and the second task went to
        // the server although the file was cached by then. Fetching both before calling back would
        // give 2 and 2.
        EXPECT_EQ(requestsAtCall, (std::vector<int>{1, 2}));
    }
    // Both files end in .download, but only this one has a cache name before the ending. They are
    // written before the next host is created, because the clearing happens at its start.
    std::ofstream(folder / (utils::Utils::Md5Sum("x") + ".download")) << "half";
    std::ofstream(folder / "notes.download") << "not ours";
    hex::testing::TestHost host({.dataFolder = folder.Path()});
    AssetDownloader* downloader = AssetDownloader::Instance();
    EXPECT_FALSE(std::filesystem::exists(folder / (utils::Utils::Md5Sum("x") + ".download")));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.download"));
    EXPECT_EQ(downloader->GetCachedAssetFilePath(url),
              (folder / utils::Utils::Md5Sum(url)).string());
    // An address that was never cached gives an empty string, not the path it would have.
    EXPECT_EQ(downloader->GetCachedAssetFilePath(server.Url("/other.png")), "");

    // A path without a cache name is left alone, even inside the data folder.
    downloader->DropCachedFile((folder / "notes.download").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.download"));
    downloader->DropCachedFile(downloader->GetCachedAssetFilePath(url));
    EXPECT_FALSE(downloader->IsAssetCached(url));
}

// The cache keeps to its bound in files and bytes: the oldest cache files make room, never
// one on screen, and a picture that finds no room is not kept.
TEST(AssetDownloader, TheCacheKeepsItsBoundEvictingTheOldestNotShown) {
    PromoServer server;
    AddFaultRoutes(server.Routes());
    server.Start();
    const std::size_t size = SmallPng().size();
    struct Case {
        const char* name;
        std::size_t files;
        std::uintmax_t bytes;
        bool allShown;
        std::vector<bool> kept; // old0, old1, old2, then the new picture
    };
    // In the first case three old files and the new one make four, one above the bound: old0 is
    // the oldest but shown, so old1 goes. The second case gets there by size, as four pictures
    // exceed 3 * size. In the last case no old file may go, so the new picture is not kept.
    const std::vector<Case> cases = {
        {"files", 3, 1 << 20, false, {true, false, true, true}},
        {"bytes", 100, 3 * size, false, {true, false, true, true}},
        {"all shown", 3, 1 << 20, true, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hex::testing::TempFolder folder;
        std::vector<std::filesystem::path> old;
        auto now = std::filesystem::file_time_type::clock::now();
        for (int i = 0; i < 3; ++i) {
            old.push_back(folder / utils::Utils::Md5Sum("old" + std::to_string(i)));
            std::ofstream(old.back(), std::ios::binary) << SmallPng();
            // Ages of three, two and one hours, set by hand because files written in quick
            // succession may have times too close to order them.
            std::filesystem::last_write_time(old.back(), now - std::chrono::hours(3 - i));
        }
        // Alone larger than the byte bound of the second case: if it were counted, the new picture
        // could find no room there.
        std::ofstream(folder / "prefs.db") << std::string(4 * size, 'p');
        PromoSettings saved = SelfAdDefine::Settings();
        PromoSettings settings = saved;
        settings.cacheFiles = c.files;
        settings.cacheBytes = c.bytes;
        // Set before the host is created and restored by hand after its scope ends. Checks in
        // between have to be EXPECT, since a failed ASSERT would return before the restore and
        // leave these limits to later tests.
        SelfAdDefine::SetSettings(settings);
        {
            hex::testing::TestHost host({.dataFolder = folder.Path()});
            AssetDownloader* downloader = AssetDownloader::Instance();
            // The oldest is on screen; so are all of them in the last case.
            downloader->MarkShown(old[0].string());
            if (c.allShown) {
                downloader->MarkShown(old[1].string());
                downloader->MarkShown(old[2].string());
            }
            int called = 0;
            downloader->StartDownload(server.Url("/good.png"),
                                      [&](const std::string&) { ++called; });
            RunUntilIdle(host, *downloader);
            std::vector<bool> kept;
            for (const auto& file : old)
                kept.push_back(std::filesystem::exists(file));
            kept.push_back(downloader->IsAssetCached(server.Url("/good.png")));
            EXPECT_EQ(kept, c.kept);
            // A picture that was fetched but found no room gives no callback.
            EXPECT_EQ(called, c.kept.back() ? 1 : 0);
            EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db"));
        }
        SelfAdDefine::SetSettings(saved);
    }
}

} // namespace
} // namespace hex::promo
