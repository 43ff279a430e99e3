// The real binary on a simulated phone against a promotion server that answers every picture
// request in a different wrong way, beside good ones.
#include "GameRun.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "promo/PromoFixtures.h"
#include "promo/PromoServer.h"
#include "support/TempFolder.h"
#include "utils/Utils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace hex::testing {
namespace {

using promo::testing::PromoServer;

// An unopenable file gives an empty string, not an error, so the comparison with the picture's
// bytes below is what fails. Binary mode keeps every byte as stored.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A window on the offscreen video driver: frames come at the real pace, so the server has the
// time to answer that a player's network would. The system's video drivers keep a few
// allocations to the end, which the leak checker of a sanitizer build is not asked about.
constexpr const char* kWindowRun = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen ";

// The 99th percentile of the frames' work in a --frame-stats file, in milliseconds.
double WorkP99(const std::filesystem::path& stats) {
    // The work time is read from the second column: strtod starts after the first comma and stops
    // at the next one. Rows without a comma are skipped, and a missing or empty file ends as 0.
    std::vector<double> work;
    std::ifstream file(stats);
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        std::size_t comma = line.find(',');
        if (comma != std::string::npos)
            work.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
    }
    if (work.empty())
        return 0;
    std::sort(work.begin(), work.end());
    // The index rounds down: with 420 values it is 420 * 99 / 100 = 415, which leaves four larger
    // ones above it. A single value gives index 0.
    return work[std::min(work.size() - 1, work.size() * 99 / 100)];
}

// Each route gives one fault or one good answer, the game runs once against them all, and the data
// folder is then compared with the exact set of files that should be there. A fault that gets
// cached and a good picture that is lost both fail the same comparison.
TEST(PromoBinary, EveryFaultOfTheServerLeavesOnlyValidPicturesCached) {
    // The handlers hold these two strings by reference, so they are declared before the server:
    // locals are destroyed in reverse order, and the server goes first.
    const std::string png = promo::testing::SmallPng();
    const std::string big(64 * 1024, 'x');
    PromoServer server;
    auto& routes = server.Routes();
    routes.Get("/remote_config/conf/org.hexmosaic.game.conf",
               [](const httplib::Request&, httplib::Response& res) {
                   // The faults stand between good1.png and good2.png, so finding good2.png cached
                   // shows that the failures before it did not end the downloads. garbage.png is
                   // listed both as an icon and as a portrait.
                   res.set_content(
                       R"({"show":"true","icon":["good1.png","missing.png","error.png","garbage.png",
                           "empty.png","nocontent.png","huge.png","huge-chunked.png","short.png",
                           "wrong-md5.png","moved.png","to-file.png","bomb.png","good2.png"],
                           "app":[{"id":"com.maker.a","portrait_pic":["good3.png","garbage.png"],
                           "url":"market://details?id=com.maker.a","reward":2}]})",
                       "application/json");
               });
    auto picture = [&](const char* name, std::function<void(httplib::Response&)> answer) {
        // The path is a regular expression, so one call serves a name under both icon and pic. The
        // handler copies the answer, because the parameter is gone once this lambda returns.
        routes.Get(std::string("/remote_config/(icon|pic)/") + name,
                   [answer](const httplib::Request&, httplib::Response& res) { answer(res); });
    };
    for (const char* good : {"good1.png", "good2.png", "good3.png"})
        picture(good, [&](httplib::Response& res) { res.set_content(png, "image/png"); });
    picture("missing.png", [](httplib::Response& res) { res.status = 404; });
    picture("error.png", [](httplib::Response& res) {
        res.status = 500;
        res.set_content("<html>Internal Server Error</html>", "text/html");
    });
    picture("garbage.png", [](httplib::Response& res) { res.set_content("garbage", "image/png"); });
    // This answer and the 204 below carry success statuses without a picture, so the status alone
    // cannot tell them from good ones.
    picture("empty.png", [](httplib::Response& res) { res.set_content("", "image/png"); });
    picture("nocontent.png", [](httplib::Response& res) { res.status = 204; });
    picture("huge.png", [&](httplib::Response& res) {
        // The body begins with a valid picture and runs 5 MiB past it, so only its size gives it
        // away.
        res.set_content(png + std::string(5 * 1024 * 1024, 'x'), "image/png");
    });
    picture("huge-chunked.png", [&](httplib::Response& res) {
        // A chunked answer announces no length, so the client learns the size only by counting
        // what arrives. The picture goes out at offset 0, then blocks of 64 KiB until the offset
        // passes 5 MiB: 80 blocks for a picture no larger than one block.
        res.set_chunked_content_provider("image/png", [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset > 5 * 1024 * 1024) {
                sink.done();
                return true;
            }
            return sink.write(offset == 0 ? png.data() : big.data(), offset == 0 ? png.size() : big.size());
        });
    });
    picture("short.png", [&](httplib::Response& res) {
        // The header promises 4096 bytes, but the second call, at a non-zero offset, returns false
        // and breaks off the transfer after the picture. The picture must stay shorter than 4096
        // bytes for this to be a short answer.
        res.set_content_provider(4096, "image/png",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     return offset == 0 && sink.write(png.data(), png.size());
                                 });
    });
    picture("wrong-md5.png", [&](httplib::Response& res) {
        // The picture itself is valid; the digest belongs to other content, so only a check of the
        // header can refuse it.
        res.set_header("Content-MD5", promo::testing::ContentMd5("other"));
        res.set_content(png, "image/png");
    });
    // A redirect within the server is to be followed, and the result is expected under the address
    // first asked for, not under that of good1.png.
    picture("moved.png", [](httplib::Response& res) { res.set_redirect("/remote_config/icon/good1.png"); });
    picture("to-file.png", [](httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    picture("bomb.png", [](httplib::Response& res) {
        res.set_content(promo::testing::PngClaiming(60000), "image/png");
    });
    server.AnswerAdCheck();
    server.Start();

    TempFolder folder;
    // The unnamed stream closes at the end of this statement, so the parameters are on disk before
    // the game starts.
    std::ofstream(folder.Path() / "params.json") << server.OwnPromotionParams();
    const std::filesystem::path stats = folder.Path() / "frames.csv";
    GameRun run = RunGame("--data-dir " + folder.Path().string() +
                              " --device android-sim --promo-server " + server.Url("/") +
                              " --online-config " + (folder.Path() / "params.json").string() +
                              " --frames 420 --frame-stats " + stats.string(),
                          kWindowRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& output = run.output;

    // A cached file is named by the MD5 of the picture's full address, which includes this
    // server's own, so the names are worked out anew in each run.
    std::set<std::string> expected;
    for (const char* good : {"icon/good1.png", "icon/good2.png", "icon/moved.png", "pic/good3.png"})
        expected.insert(utils::Utils::Md5Sum(server.Url("/remote_config/") + good));
    std::set<std::string> cached;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".download")) << name;
        // The folder also holds params.json, frames.csv and whatever else the game saves. Only
        // names of 32 lower-case hex digits count as cached pictures.
        if (name.size() != 32 || name.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue;
        cached.insert(name);
        // All good routes send the same bytes, and moved.png leads to one of them, so one
        // comparison fits every cached file.
        EXPECT_EQ(ReadFile(entry.path()), png) << name;
        EXPECT_TRUE(engine::LoadPixelImage(entry.path().string())) << name;
    }
    EXPECT_EQ(cached, expected) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);

    // The frames' work beside a run without network, for the record (timings are measured,
    // not asserted).
    TempFolder quiet;
    // A separate data folder keeps the first run's cached pictures out of this one.
    GameRun offline = RunGame("--data-dir " + quiet.Path().string() +
                                  " --device android-sim --frames 420 --frame-stats " +
                                  (quiet.Path() / "frames.csv").string(),
                              kWindowRun);
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    const double withServer = WorkP99(stats);
    const double withoutNetwork = WorkP99(quiet.Path() / "frames.csv");
    RecordProperty("work_p99_ms_faulty_server", std::to_string(withServer));
    RecordProperty("work_p99_ms_no_network", std::to_string(withoutNetwork));
    std::cout << "frame work p99: " << withServer << " ms against a faulty server, "
              << withoutNetwork << " ms without network\n";
}

} // namespace
} // namespace hex::testing
