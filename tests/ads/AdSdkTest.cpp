/*
 * Tests the ad controller from its parameters to the adapters' calls. Most tests fill an AdWorld
 * with parameter strings whose check address is a local CheckServer, start it, let kReady seconds
 * pass and then look at the adapters, the placeholders on screen or the recorded calls. The server
 * has to be made before the world, because Running reads its address. FakeAds leaves out that
 * start and puts hand-made adapters straight into the controller, which makes readiness and
 * weights settable. MenuVideo fixes the clock, so intervals of minutes can be tested without
 * waiting.
 */
#include "ads/AdConfig.h"
#include "ads/AdWorld.h"

#include "data/GameSaveData.h"
#include "platform/device/NotificationPlugin.h"
#include "promo/AdRewardBoard.h"
#include "promo/SelfAd.h"
#include "ui/UIControl.h"
#include "ui/UIQuitWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace hex::ads {
namespace {

using device::AdScript;
using testing::AdWorld;
using testing::CheckServer;

// The common starting point, from which tests replace single keys. One ad of each kind has a
// weight: admob for banner and interstitial, vg for video. A test can thus tell which adapter must
// answer, and setting one weight to 0 removes that kind from the draw.
AdWorld::Params Running(const CheckServer& server) {
    return {{"ad_provider", "admob=1;vg=1"},
            {"ad_opts", "banner_on=1;full_on=1;video_on=1;rewardedvideo_on=1"},
            {"full_opts_extra", "times=3;video_cap=0;video_menu=10;delay=0"},
            {"banner_opts", "admob_b=10"},
            {"full_opts", "admob_f=10"},
            {"video_opts", "vg_v=10"},
            {"admob_ids", "admob_b=ban-1;admob_f=int-1"},
            {"vg_ids", "vg_v=vid-1"},
            {"ip_filter", "exe=1;check=" + server.Url()}};
}

// A script that does not parse fails the test with the parser's message, and an empty script is
// returned so that the test body can still run to its end.
AdScript Script(const std::string& json) {
    std::string error;
    auto script = AdScript::Parse(json, "test", error);
    EXPECT_TRUE(script) << error;
    return script.value_or(AdScript{});
}

// Config wait (1 s), the check, two adapters 0.1 s apart, loads after 0.5 s.
constexpr float kReady = 2.5f;

TEST(AdSdk_Check, OnlyAnAnswerOfZeroCreatesTheAdapters) {
    struct Case {
        const char* body;
        int status;
        int stallMs;
        bool ads;
    };
    // White space around the zero is accepted, but the status counts as well: "0" with status 500
    // creates nothing. The last row gives the right answer too late, 1500 ms against the limit of
    // 300 ms set below.
    const Case cases[] = {
        {"0", 200, 0, true}, {" 0\n", 200, 0, true}, {"1", 200, 0, false},
        {"abc", 200, 0, false}, {"", 200, 0, false}, {"0", 500, 0, false},
        {"0", 200, 1500, false},
    };
    for (const Case& c : cases) {
        CheckServer server(c.body, c.status);
        server.stallMs = c.stallMs;
        AdWorld world(Running(server));
        world.Start();
        // Set before any frames run after Start, so the check, which comes only after the wait for
        // the configuration, already works with the short limit.
        world.Sdk().checkTotalTimeoutMs = 300;
        world.Seconds(kReady);
        // One hit is expected in the failing rows too, so a bad answer must not lead to a second
        // request within this time.
        EXPECT_EQ(server.hits, 1) << c.body;
        const std::vector<std::string> expected =
            c.ads ? std::vector<std::string>{"admob", "vg"} : std::vector<std::string>{};
        EXPECT_EQ(world.AdapterNames(), expected)
            << c.body << " " << c.status;
    }
}

TEST(AdSdk_Check, ClosedPortMeansNoAds) {
    std::string address;
    {
        // The server lives only inside this block. Afterwards its address is still well formed but
        // nobody listens there, which makes the connection itself fail instead of the answer.
        CheckServer gone;
        address = gone.Url();
    }
    CheckServer params;
    AdWorld::Params values = Running(params);
    // The second server only supplies the other parameters; its own address is overwritten here
    // and plays no part in the check.
    values["ip_filter"] = "check=" + address;
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    EXPECT_TRUE(world.AdapterNames().empty());
}

// Each filter stops the request for a different reason: "exe=0" switches it off, "exe=1" comes
// without an address, the third address is not a web address, and "exe=true" does not count as
// switched on.
TEST(AdSdk_Check, SwitchedOffMissingOrNonWebAddressMakesNoRequest) {
    for (const std::string filter : {"exe=0;check=URL", "exe=1", "check=file:///etc/hostname",
                                     "exe=true;check=URL"}) {
        CheckServer server;
        AdWorld::Params values = Running(server);
        std::string text = filter;
        // Only filters that contain the word URL receive the live address. For those, zero hits
        // prove that the switch held the request back, since the server would have answered.
        if (auto at = text.find("URL"); at != std::string::npos)
            text.replace(at, 3, server.Url());
        values["ip_filter"] = text;
        AdWorld world(values);
        world.Start();
        world.Seconds(kReady);
        EXPECT_EQ(server.hits, 0) << filter;
        EXPECT_TRUE(world.AdapterNames().empty()) << filter;
        // The provider list still answers.
        EXPECT_TRUE(world.Sdk().IsShowProvider("admob"));
    }
}

TEST(AdSdk_Check, PackageIdJoinsTheAddressesQuery) {
    // The first parameter is joined with "?" and a further one with "&". An address that is
    // neither http nor https gives an empty string, which stands for no request.
    EXPECT_EQ(AdSdk::CheckRequestAddress("http://h/c", "p.q"), "http://h/c?req=p.q");
    EXPECT_EQ(AdSdk::CheckRequestAddress("https://h/c?x=1", "p.q"), "https://h/c?x=1&req=p.q");
    EXPECT_EQ(AdSdk::CheckRequestAddress("ftp://h/c", "p.q"), "");
    EXPECT_EQ(AdSdk::CheckRequestAddress("", "p.q"), "");
    CheckServer server;
    AdWorld::Params values = Running(server);
    // An item holds one "=", so a query of the check address can only be a bare word.
    values["ip_filter"] = "check=" + server.Url() + "?probe";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    EXPECT_EQ(server.lastQuery, "probe&req=org.hexmosaic.game");
}

TEST(AdSdk_Creation, InProviderOrderOnceEachAndUnknownNamesStillWait) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // The list holds a repeated name, an unknown one and one switched off. The second u3d and fb=0
    // create nothing, and xyz creates nothing either but still takes its turn, so three waits lie
    // between u3d and admob: after u3d, after xyz and after own.
    values["ad_provider"] = "u3d=1;xyz=1;own=1;admob=1;u3d=1;fb=0";
    values["u3d_ids"] = "u3d_v=g";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    EXPECT_EQ(world.AdapterNames(), (std::vector<std::string>{"u3d", "own", "admob"}));
    EXPECT_TRUE(world.Sdk().showSelfAd);
    // The two times are read from the recorded calls: "Initialize" marks the creation of u3d and
    // "BannerView" that of admob.
    double u3dAt = -1, admobAt = -1;
    for (const auto& entry : world.Record()) {
        if (entry.value("call", "") == "Initialize")
            u3dAt = entry["t"];
        if (entry.value("call", "") == "BannerView")
            admobAt = entry["t"];
    }
    // Three waits of 0.1 s, each ending on a frame.
    EXPECT_NEAR(admobAt - u3dAt, 0.3, 0.06);
}

// The own adapter fetches the catalogue from the last "conf" of "own_opts"; it has no
// banner, and without a promotion to show it shows and reports nothing.
TEST(AdSdk_Own, FetchesTheLastConfAndOnlyItsProviderShowsPromotion) {
    CheckServer server;
    server.params = R"({"show":"true","icon":[],"app":[]})";
    AdWorld::Params values = Running(server);
    values["ad_provider"] = "own=1;admob=1";
    // Nothing useful answers at the first address, so a catalogue that has been loaded shows that
    // the second "conf" was the one used.
    values["own_opts"] = "conf=http://127.0.0.1:1/first.conf;conf=" + server.Url("/params");
    AdWorld world(values);
    engine::LogCapture log;
    world.Start();
    EXPECT_EQ(promo::SelfAd::Instance()->confUrl, "") << "nothing fetched before the check";
    world.Seconds(kReady);
    ASSERT_EQ(world.AdapterNames(), (std::vector<std::string>{"own", "admob"}));
    AdBase& own = *world.Sdk().adList.front();
    EXPECT_EQ(promo::SelfAd::Instance()->confUrl, server.Url("/params"));
    EXPECT_TRUE(promo::SelfAd::Instance()->inited);
    // The reward board needs only the provider and a loaded catalogue, whereas IsShowSelfAd below
    // stays false because this catalogue has empty lists.
    EXPECT_TRUE(world.Sdk().IsShowRewardBoard());
    EXPECT_FALSE(own.IsBannerLoaded());
    EXPECT_FALSE(own.IsInterstitalLoaded()) << "a catalogue without pictures";
    EXPECT_FALSE(world.Sdk().IsShowSelfAd());
    // Called although nothing is loaded: the adapter must log the missing unit and must not report
    // an opened interstitial.
    own.ShowInterstitial();
    world.Seconds(0.1f);
    EXPECT_TRUE(log.Contains("adUnit == null!!!!"));
    EXPECT_FALSE(log.Contains("own: interstitial_opened"));
}

TEST(AdSdk_Own, WithoutTheProviderACatalogueShowsNothing) {
    CheckServer server;
    server.params = R"({"show":"true","icon":[],"app":[]})";
    AdWorld world(Running(server));
    world.Start();
    world.Seconds(kReady);
    // The catalogue is loaded by hand, since no own adapter exists to do it. The assertion on
    // `inited` then makes sure that the refusals below come from the missing provider and not from
    // a missing catalogue.
    promo::SelfAd::Instance()->Init(server.Url("/params"));
    world.Seconds(0.5f);
    ASSERT_TRUE(promo::SelfAd::Instance()->inited);
    EXPECT_FALSE(world.Sdk().showSelfAd);
    EXPECT_FALSE(world.Sdk().IsShowRewardBoard());
    EXPECT_FALSE(world.Sdk().IsShowSelfAd());
}

TEST(AdSdk_Config, ParametersOverHttpStartTheAds) {
    CheckServer server;
    // The same parameters as in the other tests, but sent as one JSON object by the server, while
    // the world itself is created with none.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [name, value] : Running(server))
        params[name] = value;
    server.params = params.dump();
    AdWorld world({});
    // Point the agent at the server instead of the file.
    world.device.reset();
    // The old device is released before this point because a plain assignment would construct the
    // new one while the old one still existed.
    device::DeviceSettings settings;
    settings.kind = device::DeviceKind::AndroidSim;
    settings.dataFolder = world.host.DataFolder();
    settings.onlineConfig = server.Url("/params");
    world.device = std::make_unique<device::Device>(settings, world.link->Host());
    world.Start();
    // The extra half second leaves room for fetching the parameters over HTTP before the usual
    // start-up steps.
    world.Seconds(kReady + 0.5f);
    EXPECT_EQ(world.AdapterNames(), (std::vector<std::string>{"admob", "vg"}));
}

TEST(AdSdk_Config, ParameterServerDownTheWaitGoesOnAndNoAlarms) {
    std::string address;
    {
        CheckServer gone;
        address = gone.Url("/params");
    }
    AdWorld world({});
    world.device.reset();
    device::DeviceSettings settings;
    settings.kind = device::DeviceKind::AndroidSim;
    settings.dataFolder = world.host.DataFolder();
    settings.onlineConfig = address;
    world.device = std::make_unique<device::Device>(settings, world.link->Host());
    world.Start();
    world.Seconds(5);
    // The configuration object exists but stays uninitialised, which tells a wait that goes on
    // from a start that never happened.
    ASSERT_TRUE(world.Sdk().adConfg);
    EXPECT_FALSE(world.Sdk().adConfg->isInit);
    EXPECT_TRUE(world.Sdk().adList.empty());
    EXPECT_FALSE(std::filesystem::exists(world.host.DataFolder() / device::AlarmFile::kFileName));
    // Five seconds at 60 frames each are 300 frames, so the failed request has not held up the
    // frame loop.
    EXPECT_EQ(world.host.GetEngine().GetTime().FrameCount(), 300);
}

TEST(AdSdk_Desktop, NoAgentNoRequestNoAdapterAndEveryDefault) {
    CheckServer server;
    // The parameters are complete on purpose: what keeps the ads away is the device kind alone,
    // not a missing setting.
    AdWorld world(Running(server), {}, device::DeviceKind::Desktop);
    world.Start();
    world.Seconds(kReady);
    AdSdk& sdk = world.Sdk();
    EXPECT_FALSE(sdk.adConfg);
    EXPECT_EQ(server.hits, 0);
    EXPECT_TRUE(sdk.adList.empty());
    EXPECT_FALSE(sdk.canWatchVideo());
    EXPECT_EQ(sdk.GetOnlineParam("ad_provider"), "");
    EXPECT_FALSE(sdk.IsShowProvider("admob"));
    EXPECT_TRUE(sdk.IsFilterIp());
    // These calls must be harmless without an agent. After one more frame neither record file may
    // exist, so nothing was passed on.
    sdk.UmengStartLevel("Beginner1");
    sdk.ShowRewardedVideo();
    sdk.ShowSwitchMenuVideo();
    world.host.Step();
    EXPECT_FALSE(std::filesystem::exists(world.host.DataFolder() / "analytics.json"));
    EXPECT_FALSE(std::filesystem::exists(world.host.DataFolder() / "ad-networks.json"));
}

TEST(AdSdk_Init, SecondCallOnlyReparentsTheAdapters) {
    CheckServer server;
    AdWorld world(Running(server));
    world.Start();
    world.Seconds(kReady);
    engine::GameObject& other = world.host.GetScene().CreateGameObject("Canvas2");
    engine::LogCapture log;
    world.Sdk().Init(&other);
    // The second call is recognised and logged. The controller keeps its first canvas, while the
    // adapters made earlier get the new object as their parent.
    EXPECT_TRUE(log.Contains("Already init adsdk!"));
    EXPECT_EQ(world.Sdk().canvasGo.Get(), world.canvas);
    EXPECT_EQ(world.Sdk().adList.front()->goParent.Get(), &other);
}

TEST(AdSdk_Banner, ShownAfterItsLoadAndBackAfterAnInterstitial) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // Removes the video from the draw, so the full-screen ad that follows can only be admob's
    // interstitial, whose close button is tapped further down.
    values["video_opts"] = "vg_v=0";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    AdSdk& sdk = world.Sdk();
    ASSERT_NE(sdk.currentBanner, nullptr);
    EXPECT_EQ(sdk.currentBanner->ToString(), "admob");
    EXPECT_TRUE(world.Placeholders().IsBannerShown("admob"));

    // With times=3 only multiples of three lead to an ad, so 1, 2, 4 and 5 pass without effect and
    // the 3 below opens one.
    for (int times : {1, 2, 4, 5})
        sdk.ShowSmartInterstitial(times);
    world.Seconds(0.1f);
    EXPECT_FALSE(world.Placeholders().IsCovering());

    sdk.ShowSmartInterstitial(3);
    world.host.Step(2);
    EXPECT_TRUE(world.Placeholders().IsCovering());
    // The banner gives way while the interstitial covers the screen, and closing the interstitial
    // must bring it back without a call from the test.
    EXPECT_EQ(sdk.currentBanner, nullptr);
    EXPECT_FALSE(world.Placeholders().IsBannerShown("admob"));
    world.host.Tap({614, 1064}); // the interstitial's close button
    world.host.Step(2);
    EXPECT_FALSE(world.Placeholders().IsCovering());
    ASSERT_NE(sdk.currentBanner, nullptr);
    EXPECT_TRUE(world.Placeholders().IsBannerShown("admob"));
}

TEST(AdSdk_Banner, NoneWhileTheMoreDialogIsOpenOrWithZeroWeights) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // A banner that is loaded but has weight 0 cannot be drawn, so none becomes current.
    values["banner_opts"] = "admob_b=0";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    EXPECT_EQ(world.Sdk().currentBanner, nullptr);

    AdWorld::Params weighted = Running(server);
    AdWorld more(weighted);
    more.Start();
    more.Sdk().SetUIMoreState(true);
    more.Seconds(kReady);
    EXPECT_EQ(more.Sdk().currentBanner, nullptr);
    // Closing the dialog only lifts the block; the test asks for the banner itself before it
    // expects one.
    more.Sdk().SetUIMoreState(false);
    more.Sdk().ShowBanner();
    EXPECT_NE(more.Sdk().currentBanner, nullptr);
}

TEST(AdSdk_Paced, DelayedInterstitialWaitsUpToDelayMinusOneWholeSeconds) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // The whole seconds are drawn from 0 up to delay - 1, so a delay of 1 leaves only 0 and two
    // frames are enough. With times=1 the number 7 qualifies like any other.
    values["full_opts_extra"] = "times=1;delay=1";
    values["video_opts"] = "";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    world.Sdk().ShowSmartInterstitial(7);
    world.host.Step(2);
    EXPECT_TRUE(world.Placeholders().IsCovering());
}

TEST(AdSdk_Paced, PlainVideoOfTheDrawShowsAtOnce) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    values["full_opts"] = "admob_f=0";
    AdWorld world(values);
    world.Start();
    world.Seconds(kReady);
    // Zero is a multiple of times=3 and so qualifies. No frame is stepped before the checks,
    // because a video, unlike an interstitial, has to start inside this call.
    world.Sdk().ShowSmartInterstitial(0);
    EXPECT_TRUE(world.Placeholders().IsCovering());
    EXPECT_EQ(world.Count("call", "playAd"), 1);
}

// An adapter whose readiness the test sets; it notes each show and the frame it came in.
class FakeAd : public AdBase {
public:
    explicit FakeAd(std::string adName) : name(std::move(adName)) {}
    std::string ToString() const override { return name; }
    bool IsBannerLoaded() override { return banner; }
    bool IsInterstitalLoaded() override { return interstitial; }
    bool IsVideoLoaded() override { return video; }
    // Constant, so that the `video` flag alone decides whether this adapter enters a draw with a
    // video.
    bool HasPlainVideo() const override { return true; }
    void ShowBanner() override { shown.push_back("banner"); }
    void HideBanner() override { shown.push_back("hide banner"); }
    void ShowInterstitial() override { shown.push_back("interstitial"); }
    void ShowVideo() override { shown.push_back("video"); }

    std::string name;
    bool banner = false;
    bool interstitial = false;
    bool video = false;
    // Calls in the order they came, which lets a test check both what was shown and that nothing
    // else was.
    std::vector<std::string> shown;
};

// The controller with a configuration of every kind switched on and adapters the test makes.
class FakeAds : public ::testing::Test {
protected:
    FakeAds() : world(AdWorld::Params{}) {
        // The reader answers every parameter with an empty string, so the values set below are the
        // ones that switch the ads on. An interval of 1 lets each call of ShowSmartInterstitial(1)
        // through.
        auto conf = std::make_unique<AdConfig>([](std::string_view) { return std::string(); });
        conf->showBanner = conf->showInterstitial = conf->showVideo = true;
        conf->showInterval = 1;
        world.Sdk().adConfg = std::move(conf);
    }
    ~FakeAds() override {
        // The current banner points at an adapter owned by adList, so it is cleared before the
        // list destroys that adapter.
        world.Sdk().currentBanner = nullptr;
        world.Sdk().adList.clear();
    }
    FakeAd& Add(std::string name) {
        world.Sdk().adList.push_back(std::make_unique<FakeAd>(std::move(name)));
        // The cast is valid because the last entry was created as a FakeAd one line earlier. The
        // list holds pointers, so the reference stays good when a later Add makes the list grow.
        return static_cast<FakeAd&>(*world.Sdk().adList.back());
    }
    // Frames of 1/60 s from the paced draw to the interstitial's show.
    int FramesToInterstitial(FakeAd& ad) {
        ad.shown.clear();
        world.Sdk().ShowSmartInterstitial(1);
        // A result of 0 means that the ad came inside the call itself. After ten seconds, 600
        // frames, the search ends with -1, which the caller treats as a failure.
        for (int frames = 0; frames <= 10 * 60; ++frames) {
            if (!ad.shown.empty())
                return frames;
            world.host.Step();
        }
        return -1;
    }

    AdWorld world;
};

TEST_F(FakeAds, DelayedInterstitialWaitsWholeSecondsBelowTheDelay) {
    FakeAd& ad = Add("admob");
    ad.interstitial = true;
    ad.priorityInterstitial = 10;
    struct Case {
        int delay;
        std::set<int> seconds; // whole seconds waited, -1 for a single frame
    };
    // A delay of 0 waits for a single frame and is noted as -1, to keep it apart from a drawn wait
    // of 0 seconds. A delay of 5 must produce each value from 0 to 4 and no 5.
    for (const Case& c : {Case{0, {-1}}, Case{1, {0}}, Case{5, {0, 1, 2, 3, 4}}}) {
        world.Sdk().adConfg->delay = c.delay;
        std::set<int> seen;
        // Sixty draws make it very unlikely that one of five equally likely waits is missing:
        // about 0.8 to the power of 60, or 1.5 in a million, for each value.
        for (int draw = 0; draw < 60; ++draw) {
            const int frames = FramesToInterstitial(ad);
            ASSERT_GE(frames, 0) << "delay " << c.delay;
            if (c.delay == 0) {
                EXPECT_EQ(frames, 1);
                seen.insert(-1);
                continue;
            }
            // A wait of k seconds ends within a frame of k × 60 frames.
            const int seconds = (frames + 30) / 60;
            // Adding half a second before the division rounds to the nearest second: 121 frames
            // give 151 / 60 = 2, and 121 is within one frame of 120.
            EXPECT_LE(std::abs(frames - seconds * 60), 1) << frames;
            seen.insert(seconds);
        }
        EXPECT_EQ(seen, c.seconds) << "delay " << c.delay;
    }
}

TEST_F(FakeAds, AnAdapterWithBothEntersTheDrawTwiceInterstitialFirst) {
    FakeAd& ad = Add("vg");
    ad.interstitial = ad.video = true;
    // Equal weights give both kinds the same chance, so twenty draws that bring only one of them
    // are next to impossible.
    ad.priorityInterstitial = ad.priorityVideo = 1;
    std::set<std::string> picked;
    for (int draw = 0; draw < 20; ++draw) {
        engine::LogCapture log;
        ad.shown.clear();
        world.Sdk().ShowSmartInterstitial(1);
        world.host.Step(2);
        ASSERT_EQ(ad.shown.size(), 1u);
        // The pick logs every entry it passes, the chosen one last.
        std::string last;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.starts_with("weighted pick:"))
                last = line.text;
        // The interstitial is put into the draw before the video, so entry 0 in the log has to
        // match an interstitial and entry 1 a video.
        const bool first = last.ends_with("entry 0");
        EXPECT_EQ(ad.shown.front(), first ? "interstitial" : "video") << last;
        picked.insert(ad.shown.front());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"interstitial", "video"}));
}

TEST_F(FakeAds, TheSameBannerPickedAgainIsLeftOnScreen) {
    FakeAd& admob = Add("admob");
    FakeAd& fb = Add("fb");
    admob.banner = fb.banner = true;
    admob.priorityBanner = 10;
    engine::LogCapture log;
    // Both calls pick admob, the only adapter given a weight so far. The second must neither hide
    // nor show it again, which leaves a single "banner" in its list.
    world.Sdk().ShowBanner();
    world.Sdk().ShowBanner();
    EXPECT_EQ(admob.shown, std::vector<std::string>{"banner"});
    int refreshes = 0;
    for (const engine::LogLine& line : log.Lines())
        refreshes += line.text == "Refresh banner hide current banner";
    EXPECT_EQ(refreshes, 1);

    // Moving the weight to fb forces a change of adapter: the old banner is hidden and the new one
    // shown once.
    admob.priorityBanner = 0;
    fb.priorityBanner = 10;
    world.Sdk().ShowBanner();
    EXPECT_EQ(admob.shown, (std::vector<std::string>{"banner", "hide banner"}));
    EXPECT_EQ(fb.shown, std::vector<std::string>{"banner"});
    EXPECT_EQ(world.Sdk().currentBanner, &fb);
}

TEST(AdSdk_RewardedVideo, CapZeroAllowsOneAndTheHandshakeFlags) {
    CheckServer server;
    AdWorld world(Running(server), Script(R"({"vg": {"video": {"length": 1}}})"));
    world.Start();
    world.Seconds(kReady);
    AdSdk& sdk = world.Sdk();
    // Running sets video_cap=0. A start is allowed while the number of videos already started is
    // not above the cap, so 0 passes and the 1 reached by the first video does not.
    EXPECT_TRUE(sdk.canWatchVideo());
    sdk.ShowRewardedVideo();
    ASSERT_NE(sdk.GetCurrentVideo(), nullptr);
    EXPECT_EQ(sdk.PopVideoTimes, 1);
    EXPECT_FALSE(sdk.canWatchVideo());
    // A little longer than the scripted video of one second, so its end has been reported by now.
    world.Seconds(1.2f);
    EXPECT_TRUE(sdk.GetCurrentVideo()->videoFinish);
    EXPECT_FALSE(sdk.GetCurrentVideo()->videoFail);
    sdk.DeleteCurrentVideo();
    EXPECT_EQ(sdk.GetCurrentVideo(), nullptr);
    // Refused by the cap: no video becomes current and the count stays at 1.
    sdk.ShowRewardedVideo();
    EXPECT_EQ(sdk.GetCurrentVideo(), nullptr);
    EXPECT_EQ(sdk.PopVideoTimes, 1);
}

TEST(AdSdk_RewardedVideo, CapLetsOneMoreThanItsValueStart) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // Replaces the whole string, not just the cap. Counts of 0, 1 and 2 are allowed to start, so
    // three of the five attempts below succeed.
    values["full_opts_extra"] = "video_cap=2";
    AdWorld world(values, Script(R"({"vg": {"video": {"length": 0.1}}})"));
    world.Start();
    world.Seconds(kReady);
    for (int i = 0; i < 5; ++i) {
        world.Sdk().ShowRewardedVideo();
        // Three times the length of the video, so the previous one has ended before the next
        // attempt and only the cap can refuse it.
        world.Seconds(0.3f);
    }
    EXPECT_EQ(world.Sdk().PopVideoTimes, 3);
    EXPECT_EQ(world.Count("call", "playAd"), 3);
}

TEST(AdSdk_RewardedVideo, FailedVideoKeepsItsFailFlagAfterDelete) {
    CheckServer server;
    AdWorld world(Running(server), Script(R"({"vg": {"video": {"outcomes": ["skip"], "length": 0.2}}})"));
    world.Start();
    world.Seconds(kReady);
    world.Sdk().ShowRewardedVideo();
    world.Seconds(0.4f);
    // The pointer is kept because GetCurrentVideo no longer returns the adapter after the delete,
    // while its flags are still read through it below.
    AdBase* video = world.Sdk().GetCurrentVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->videoFail);
    world.Sdk().DeleteCurrentVideo();
    EXPECT_TRUE(video->videoFail);
    EXPECT_FALSE(video->videoFinish);
}

TEST(AdSdk_RewardedVideo, NotOfferedWhenSwitchedOffOrNoneIsReady) {
    CheckServer server;
    AdWorld::Params values = Running(server);
    // Leaves out rewardedvideo_on, which counts as switched off. The second world has it on, but
    // its script makes the only video unavailable.
    values["ad_opts"] = "banner_on=1;video_on=1";
    AdWorld off(values);
    off.Start();
    off.Seconds(kReady);
    EXPECT_FALSE(off.Sdk().canWatchVideo());
    AdWorld none(Running(server), Script(R"({"vg": {"video": {"available": false}}})"));
    none.Start();
    none.Seconds(kReady);
    EXPECT_FALSE(none.Sdk().canWatchVideo());
}

class MenuVideo : public ::testing::Test {
protected:
    static AdWorld::Params Values(const CheckServer& server) {
        AdWorld::Params values = Running(server);
        // The cap of 100 is far above what these tests play, so the interval of ten minutes is the
        // only limit that takes effect.
        values["full_opts_extra"] = "video_cap=100;video_menu=10";
        return values;
    }
    static void Begin(AdWorld& world) {
        // Fixed before the start so that stored times can be compared to the second; afterwards
        // the tests move the clock themselves.
        world.host.GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-24T09:00:00"));
        world.Start();
        world.Seconds(kReady);
    }
    static int Videos(AdWorld& world) { return world.Count("call", "playAd"); }
    // MoveClock takes seconds, so fractions of a minute work: 0.02 minutes are 1.2 seconds.
    static void Minutes(AdWorld& world, double minutes) { world.host.MoveClock(minutes * 60); }
    // A member of the fixture, so it outlives the worlds that the test bodies create with its
    // address.
    CheckServer server;
};

TEST_F(MenuVideo, AtMostOnePerIntervalStrictlyMore) {
    AdWorld world(Values(server), Script(R"({"vg": {"video": {"length": 0.1}}})"));
    Begin(world);
    world.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(world), 1);
    world.Seconds(0.3f);
    // The video at 09:00:00 starts the interval. Five minutes later is too early, and so is
    // exactly ten; only the further 1.2 seconds exceed it. The new time is stored without its
    // fraction, as 09:10:01.
    Minutes(world, 5);
    world.Sdk().ShowSwitchMenuVideo();
    Minutes(world, 5);
    world.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(world), 1);
    Minutes(world, 0.02);
    world.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(world), 2);
    EXPECT_EQ(data::GameSaveData::Instance()->Load<std::string>("lastDT"), "2026-12-24T09:10:01");
}

TEST_F(MenuVideo, ResumeTriesItAfterALongEnoughPause) {
    AdWorld world(Values(server), Script(R"({"vg": {"video": {"length": 0.1}}})"));
    Begin(world);
    world.Sdk().OnResume(); // never paused: tried
    EXPECT_EQ(Videos(world), 1);
    world.Seconds(0.3f);
    world.Sdk().OnPause();
    // The clock has moved 12 minutes since the last video, more than the interval of 10. The later
    // pause of 9 minutes falls short, but the 2 minutes added after it make 11 and let the next
    // attempt through.
    Minutes(world, 12);
    world.Sdk().OnResume();
    EXPECT_EQ(Videos(world), 2);
    world.Seconds(0.3f);
    world.Sdk().OnPause();
    Minutes(world, 9);
    world.Sdk().OnResume();
    EXPECT_EQ(Videos(world), 2);
    // The screen shown next may still try it.
    Minutes(world, 2);
    world.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(world), 3);
    const auto analytics = world.ReadJson("analytics.json");
    int pauses = 0;
    for (const auto& entry : analytics)
        pauses += entry["call"] == "pause";
    EXPECT_EQ(pauses, 2);
}

TEST_F(MenuVideo, NeedsVideoOnAndSavesTheTimeEvenWhenTheVideoIsRefused) {
    AdWorld::Params values = Values(server);
    // The menu video is switched on but rewarded videos are off, so the attempt is refused after
    // its time has been saved. In the second world video_on is missing, and the attempt ends
    // before anything is stored.
    values["ad_opts"] = "video_on=1";
    AdWorld world(values);
    Begin(world);
    world.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(world), 0);
    EXPECT_EQ(data::GameSaveData::Instance()->Load<std::string>("lastDT"), "2026-12-24T09:00:00");

    AdWorld::Params off = Values(server);
    off["ad_opts"] = "rewardedvideo_on=1";
    AdWorld noVideo(off);
    Begin(noVideo);
    noVideo.Sdk().ShowSwitchMenuVideo();
    EXPECT_EQ(Videos(noVideo), 0);
    EXPECT_FALSE(data::GameSaveData::Instance()->Exist("lastDT"));
}

TEST_F(MenuVideo, StoredTimeIsKeptOverARestartAndBadValuesAreHandled) {
    testing::TempFolder folder;
    {
        // This world is confined to a block so that it has closed before others open the same data
        // folder.
        AdWorld first(Values(server), {}, device::DeviceKind::AndroidSim, folder.Path());
        Begin(first);
        first.Sdk().ShowSwitchMenuVideo();
        EXPECT_EQ(Videos(first), 1);
    }
    struct Case {
        const char* stored; // nullptr: what the first run saved
        double minutesLater;
        int videos;
    };
    // The interval of ten minutes decides the first two rows. A text that is no valid date does
    // not block the video, so it plays at once, while a date in the future holds it back.
    const Case cases[] = {
        {nullptr, 5, 0},
        {nullptr, 11, 1},
        {"\"24/12/2026 09:00\"", 0, 1},
        {"\"2027-01-01T00:00:00\"", 5, 0},
    };
    for (const Case& c : cases) {
        AdWorld next(Values(server), {}, device::DeviceKind::AndroidSim, folder.Path());
        // Given texts go into the preferences directly, with their JSON quotes, because Save would
        // encode them itself. The value is set anew in every round, since an earlier round may
        // have stored a later time.
        if (c.stored)
            next.host.GetEngine().GetPrefs().Set("lastDT", c.stored);
        else
            data::GameSaveData::Instance()->Save("lastDT", std::string("2026-12-24T09:00:00"));
        Begin(next);
        Minutes(next, c.minutesLater);
        next.Sdk().ShowSwitchMenuVideo();
        EXPECT_EQ(Videos(next), c.videos) << (c.stored ? c.stored : "saved") << " +" << c.minutesLater;
    }
}

TEST(AdSdk_Quit, NoQuitWindowMovesTheTaskToTheBackAndTheGameRuns) {
    CheckServer server;
    AdWorld world(Running(server));
    world.Start();
    // The scene has no quit window, so the task goes to the back instead. The application must not
    // be asked to quit, since the game is to go on when the player returns.
    world.Sdk().ShowQuit();
    world.host.Step();
    EXPECT_EQ(world.device->CurrentActivity().TimesMovedToBack(), 1);
    EXPECT_FALSE(world.host.GetEngine().GetApplication().QuitRequested());
    const auto record = world.ReadJson("activity.json");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["call"], "moveTaskToBack");
}

TEST(AdSdk_Quit, OpensTheQuitWindowEvenWhenItIsInactive) {
    CheckServer server;
    AdWorld world(Running(server));
    engine::GameObject& home = world.host.GetScene().CreateGameObject("UIHome", &world.canvas->GetTransform());
    engine::GameObject& window =
        world.host.GetScene().CreateGameObject("UIQuitWindow", &home.GetTransform());
    window.AddComponent<ui::UIQuitWindow>();
    // An inactive window is what the lookup has to cope with: a search among active objects alone
    // would miss it and send the task to the back.
    window.SetActive(false);
    world.Start();
    world.Sdk().ShowQuit();
    world.host.Step();
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_EQ(world.device->CurrentActivity().TimesMovedToBack(), 0);
}

TEST(AdSdk_Quit, DesktopEndsTheProgramInstead) {
    CheckServer server;
    AdWorld world(Running(server), {}, device::DeviceKind::Desktop);
    world.Start();
    // A desktop has no task to send to the back, so the same call asks the application to quit and
    // the activity's counter stays at 0.
    world.Sdk().SentToBack();
    EXPECT_TRUE(world.host.GetEngine().GetApplication().QuitRequested());
    EXPECT_EQ(world.device->CurrentActivity().TimesMovedToBack(), 0);
}

TEST(AdSdk_Controller, StartsTheAdsAndForwardsPauseAndResume) {
    CheckServer server;
    AdWorld world(Running(server));
    engine::GameObject& root = world.host.GetScene().CreateGameObject("UIControl", nullptr, false);
    // The object stays inactive until `canvas` is set, so the component does not begin its work
    // with an empty canvas. World.Start is not called here, because UIControl itself has to start
    // the ads.
    root.SetActive(false);
    root.AddComponent<ui::UIControl>().canvas = world.canvas;
    root.SetActive(true);
    world.Seconds(kReady);
    EXPECT_EQ(world.Sdk().canvasGo.Get(), world.canvas);
    EXPECT_TRUE(world.Placeholders().IsBannerShown("admob"));
    // Pause and resume follow each other without a frame in between, and both must still reach the
    // record.
    world.host.GetEngine().SetApplicationPaused(true);
    world.host.GetEngine().SetApplicationPaused(false);
    world.host.Step();
    std::vector<std::string> calls;
    for (const auto& entry : world.ReadJson("analytics.json"))
        calls.push_back(entry["call"]);
    // The first "resume" comes from the start itself, before any pause; the last two entries
    // belong to the pause made above.
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "debug", "resume", "pause", "resume"}));
}

TEST(AdSdk_Analytics, ForwardsEveryCallToTheAgentsRecord) {
    CheckServer server;
    AdWorld world(Running(server));
    world.Start();
    AdSdk& sdk = world.Sdk();
    // The calls cover events with and without a second argument, and level names with and without
    // a prefix. The record must keep their order and pass the names on unchanged.
    sdk.UmengStartLevel("Beginner1");
    sdk.UmengOnEvent("Beginner1", "startLevel");
    sdk.UmengFinishLevel("R_Beginner2");
    sdk.UmengFailLevel("Beginner3");
    sdk.UmengOnEvent("UmengClickToWatchVideo");
    world.host.Step();
    const auto record = world.ReadJson("analytics.json");
    std::vector<std::string> calls;
    for (const auto& entry : record)
        calls.push_back(entry["call"].get<std::string>() + ":" + entry["args"].dump());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "init:[]", "debug:[\"true\"]", "start_level:[\"Beginner1\"]",
                         "event:[\"Beginner1\",\"startLevel\"]", "finish_level:[\"R_Beginner2\"]",
                         "fail_level:[\"Beginner3\"]", "event:[\"UmengClickToWatchVideo\"]"}));
}

} // namespace
} // namespace hex::ads
