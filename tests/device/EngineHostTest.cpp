/*
 * Checks the device layer against a running engine: EngineHost turns an Engine into the host
 * callbacks, and a Device or a single service is built on them. Work that belongs to the engine,
 * such as a web answer or the share sheet, moves on when the TestHost steps frames, and a share
 * result then still waits for RunPending on the device's queue. The tests declare the TestHost
 * first, then the link, then the Device, so that each is destroyed before what it was built on.
 */
#include "platform/device/EngineHost.h"

#include "engine/services/LocalServer.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/Log.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace hex::device {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::testing::LocalHttpServer;

// Uses the TestHost's own data folder, so a test needs no second temporary folder for the device.
DeviceSettings Settings(const testing::TestHost& host, DeviceKind kind) {
    DeviceSettings settings;
    settings.kind = kind;
    settings.dataFolder = host.DataFolder();
    return settings;
}

// Steps frames until `done` holds or a few seconds have passed.
template <class Done> bool StepUntil(testing::TestHost& host, Done done) {
    // At most 500 rounds of 5 ms, about 2.5 seconds of sleep plus the frames. The condition is
    // tested before each step, so one that already holds costs no frame, and the last call tells
    // success from running out of time.
    for (int i = 0; i < 500 && !done(); ++i) {
        host.Step();
        // A request needs real time to be answered; without the pause the 500 frames could be over
        // before the server replies.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(EngineHost_Activity, MoveTaskToBackMinimisesThroughTheApplication) {
    testing::TestHost host;
    int minimised = 0;
    // Set on the engine's application and not on the device, so the count goes up only if the call
    // passes through the whole link.
    host.GetEngine().GetApplication().SetMoveTaskToBack([&] { ++minimised; });
    EngineHost link(host.GetEngine());
    Device device(Settings(host, DeviceKind::AndroidSim), link.Host());
    device.CurrentActivity().MoveTaskToBack();
    EXPECT_EQ(minimised, 1);
}

TEST(EngineHost_OnlineConfig, HttpSourceIsFetchedByTheWebClient) {
    LocalHttpServer server([](const std::string& head) {
        // The space after the path makes the match exact: a longer path that begins with /config
        // falls through to the 404.
        if (head.starts_with("GET /config "))
            return LocalHttpServer::Response(200, R"({"ad_provider":"admob=1;fb=0"})");
        return LocalHttpServer::Response(404, "no such file");
    });
    testing::TestHost host;
    EngineHost link(host.GetEngine());
    DeviceSettings settings = Settings(host, DeviceKind::AndroidSim);
    settings.onlineConfig = server.Url("/config");
    Device device(settings, link.Host());
    OnlineConfigAgent& agent = *device.OnlineConfig();
    agent.Refresh();
    EXPECT_TRUE(StepUntil(host, [&] { return !agent.GetConfigParams("ad_provider").empty(); }));
    EXPECT_EQ(agent.GetConfigParams("ad_provider"), "admob=1;fb=0");

    // Built without a Device and without a data folder, so the values fetched above cannot fill in
    // for the failed request.
    SourceOnlineConfig missing(server.Url("/other"), link.Host().fetchText);
    // Has to exist before Refresh, as the loop below waits for text in this capture.
    LogCapture log;
    missing.Refresh();
    EXPECT_TRUE(StepUntil(host, [&] { return log.Contains(LogLevel::Error, "Online config"); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HTTP status 404"));
    EXPECT_EQ(missing.GetConfigParams("ad_provider"), "");
}

TEST(EngineHost_OnlineConfig, RefreshingAgainAfterAnAnswerFetchesAgain) {
    int asked = 0;
    LocalHttpServer server([&](const std::string&) {
        ++asked;
        // The answer carries the number of the request, {"n":"1"} and then {"n":"2"}, so the value
        // shows which fetch it came from.
        return LocalHttpServer::Response(200, R"({"n":")" + std::to_string(asked) + "\"}");
    });
    testing::TestHost host;
    EngineHost link(host.GetEngine());
    SourceOnlineConfig agent(server.Url("/config"), link.Host().fetchText);
    // Waiting for each value closes one request before the next starts. If the agent still thought
    // itself busy after an answer, n would stay "1" and the second wait would run out.
    for (const char* expected : {"1", "2"}) {
        agent.Refresh();
        EXPECT_TRUE(StepUntil(host, [&] { return agent.GetConfigParams("n") == expected; }));
    }
}

TEST(EngineHost_Sound, PreloadedSoundsPlayOnTheEngineMixer) {
    testing::TestHost host;
    std::filesystem::path file = host.DataFolder() / "click.wav";
    std::ofstream(file, std::ios::binary) << "RIFF....WAVE";
    EngineHost link(host.GetEngine());
    Device device(Settings(host, DeviceKind::AndroidSim), link.Host());
    auto player = device.CreateSoundPlayer();
    ASSERT_TRUE(player->Preload(file));
    player->Play();
    // The test engine plays through the null mixer. The cast to a reference throws if it ever uses
    // another one, and the test fails there.
    auto& mixer = dynamic_cast<engine::NullAudioDevice&>(host.GetEngine().GetAudio());
    ASSERT_EQ(mixer.Plays().size(), 1u);
    EXPECT_EQ(mixer.Plays()[0].clip, file);
}

// The sheet's Share button sits right of centre, Cancel left of it.
constexpr engine::Vector2 kShareButton{360 + 130, 640 - 110};
// Works out to (230, 530), with Share at (490, 530): the same row, 130 to each side of 360. The
// points are fixed here, so moving the buttons on the sheet means changing them too.
constexpr engine::Vector2 kCancelButton{360 - 130, 640 - 110};

TEST(EngineHost_Share, PhoneSheetAnswersWhatThePlayerPresses) {
    struct Case {
        const char* name;
        bool share; // press Share; else Cancel or the back key
        // Looked at before share, which has no effect when this is true.
        bool backKey;
        ShareResult expected;
    };
    for (const Case& c : {Case{"share", true, false, ShareResult::Success()},
                          Case{"cancel", false, false, ShareResult::Cancel()},
                          Case{"back key", false, true, ShareResult::Cancel()}}) {
        testing::TestHost host;
        EngineHost link(host.GetEngine());
        Device device(Settings(host, DeviceKind::AndroidSim), link.Host());
        std::vector<ShareResult> results;
        device.Share().ShareLink("https://example.invalid/v", "", "",
                                 [&](const ShareResult& r) { results.push_back(r); });
        // Gives the engine a frame with the sheet in it before the test looks for it and presses.
        host.Step();
        ASSERT_NE(host.Find("ShareSheet"), nullptr) << c.name;
        if (c.backKey)
            host.PressBack();
        else
            host.Tap(c.share ? kShareButton : kCancelButton);
        // The press is handled in this frame; the result is then queued and reaches the callback
        // in RunPending.
        host.Step();
        device.MainThread().RunPending();
        EXPECT_EQ(results, std::vector<ShareResult>{c.expected}) << c.name;
        EXPECT_EQ(host.Find("ShareSheet"), nullptr) << c.name;
        // A second press on where the sheet was answers nothing more.
        host.Tap(kShareButton);
        device.MainThread().RunPending();
        EXPECT_EQ(results.size(), 1u) << c.name;
    }
}

// A clipboard that another program holds.
struct RefusingClipboard : engine::Clipboard {
    // Differs from the shared link, so it cannot be taken for a copy that worked.
    std::string GetText() override { return "theirs"; }
    // False reports that the text was not taken, which the desktop share must turn into an error
    // result and a line on the screen.
    bool SetText(std::string_view) override { return false; }
};

TEST(EngineHost_Share, DesktopCopiesTheLinkAndSaysSo) {
    struct Case {
        const char* name;
        bool clipboardTakesIt;
        ShareResult expected;
        const char* line;
    };
    for (const Case& c : {Case{"copied", true, ShareResult::Success(), "Link copied"},
                          Case{"refused", false, ShareResult::Error("the link could not be copied"),
                               "The link could not be copied"}}) {
        testing::TestHost host;
        RefusingClipboard refusing;
        if (!c.clipboardTakesIt)
            host.GetEngine().SetClipboard(&refusing);
        EngineHost link(host.GetEngine());
        Device device(Settings(host, DeviceKind::Desktop), link.Host());
        std::vector<ShareResult> results;
        device.Share().ShareLink("https://example.invalid/v", "", "",
                                 [&](const ShareResult& r) { results.push_back(r); });
        host.Step();
        device.MainThread().RunPending();
        EXPECT_EQ(results, std::vector<ShareResult>{c.expected}) << c.name;
        EXPECT_EQ(host.Find("ShareSheet"), nullptr) << c.name << ": nothing to confirm";
        EXPECT_EQ(host.TextOf("DeviceNotices/LinkNotice/Text"), c.line) << c.name;
        // The refusing clipboard answers "theirs" whatever happens, so the copied text is checked
        // in the other case alone.
        if (c.clipboardTakesIt) {
            EXPECT_EQ(host.GetEngine().GetClipboard().GetText(), "https://example.invalid/v");
        }
        // Just past the line's time, so it must have removed itself without a press.
        host.StepSeconds(EngineHost::kLinkNoticeSeconds + 0.1f);
        EXPECT_EQ(host.Find("LinkNotice"), nullptr) << c.name << ": the line goes by itself";
        // The refusing clipboard is declared after the host and so destroyed before it; the engine
        // must let go of the pointer first.
        host.GetEngine().SetClipboard(nullptr);
    }
}

// Shares in a row: one line on the screen, drawn over what the game made in between.
TEST(EngineHost_Share, ALineStillUpGivesWayToTheNext) {
    testing::TestHost host;
    EngineHost link(host.GetEngine());
    Device device(Settings(host, DeviceKind::Desktop), link.Host());
    // A null callback is allowed: the link is still copied and the line still shown.
    device.Share().ShareLink("https://example.invalid/a", "", "", nullptr);
    host.StepSeconds(1);
    // A new root behind the notices in the list, which would be drawn over them unless the next
    // share moves them to the end again.
    host.GetScene().CreateGameObject("Canvas");
    device.Share().ShareLink("https://example.invalid/b", "", "", nullptr);
    host.Step();
    engine::GameObject* notices = host.Find("DeviceNotices");
    ASSERT_NE(notices, nullptr);
    // One child, so the second line replaced the first and was not stacked on it.
    EXPECT_EQ(notices->GetTransform().ChildCount(), 1);
    EXPECT_EQ(host.GetScene().Roots().back(), &notices->GetTransform());
    EXPECT_EQ(host.GetEngine().GetClipboard().GetText(), "https://example.invalid/b");
    // The second line's own time, not what was left of the first's.
    host.StepSeconds(EngineHost::kLinkNoticeSeconds - 0.5f);
    // The first line began a second earlier, so by its clock the time ran out half a second ago.
    // That the line is still here shows that the second share started a new count.
    EXPECT_NE(host.Find("LinkNotice"), nullptr);
}

} // namespace
} // namespace hex::device
