/*
 * Runs one ad adapter at a time against the simulated networks, without the ad controller that
 * would normally drive it. A test builds a world from parameters and an optional JSON script,
 * initialises the adapter, then steps frames so that loads, failures and closed videos can come
 * back. Results are read in three places: the adapter's own flags, the events it reported, and the
 * device's record of network calls. Nothing arrives without frames, so the checks depend on how
 * many were stepped before them.
 */
#include "ads/AdAdmob.h"
#include "ads/AdFacebook.h"
#include "ads/AdIronSrc.h"
#include "ads/AdU3d.h"
#include "ads/AdVungle.h"
#include "ads/AdWorld.h"

#include <gtest/gtest.h>

namespace hex::ads {
namespace {

using device::AdLoadStep;
using device::AdScript;
using device::AdVideoOutcome;
using testing::AdWorld;

// A missing name gives an empty string, so the configuration can't tell an absent parameter from
// an empty one.
std::string ParamOf(const AdWorld::Params& params, std::string_view name) {
    auto found = params.find(std::string(name));
    return found == params.end() ? std::string() : found->second;
}

// An adapter on the simulated networks with the configuration of `params`; it reports to
// a list.
struct AdapterRun {
    // The world is built from the member, not from the argument, which has been moved from by
    // then. The lookup given to `conf` captures `this`, so a run must stay where it was
    // constructed.
    AdapterRun(AdWorld::Params values, AdScript script = {})
        : params(std::move(values)), world(params, std::move(script)),
          conf([this](std::string_view name) { return ParamOf(params, name); }) {
        // Both parses come before Make(), so the adapter's Init receives a configuration that is
        // already filled in.
        conf.ParseProvider();
        conf.ParseAdOpts();
    }
    // Builds the adapter, hands it to `ad` and starts it. The returned reference lasts until the
    // run ends or Make() is called again, which destroys the earlier adapter.
    template <class Adapter> Adapter& Make() {
        auto made = std::make_unique<Adapter>();
        Adapter& adapter = *made;
        ad = std::move(made);
        // The callback drops its adapter argument, as a run holds a single adapter; `events` keeps
        // just the kinds, in order of arrival.
        adapter.Init(world.canvas, conf, [this](AdBase&, AdEvent e) { events.push_back(e); });
        return adapter;
    }

    // Declaration order matters: `params` must exist before `world` and `conf` are initialised
    // from it.
    AdWorld::Params params;
    AdWorld world;
    AdConfig conf;
    // Declared after `world` and `conf`, so it is destroyed before the canvas and device it was
    // started with.
    std::unique_ptr<AdBase> ad;
    std::vector<AdEvent> events;
};

// A script that doesn't parse fails the test with the parser's message but doesn't stop it; the
// run goes on with a default script. ASSERT_TRUE can't be used here because the function returns a
// value.
AdScript Script(const std::string& json) {
    std::string error;
    auto script = AdScript::Parse(json, "test", error);
    EXPECT_TRUE(script) << error;
    return script.value_or(AdScript{});
}

// Holds awkward input on purpose: an empty id before two real ones, a weight given twice, and a
// weight that is not a number.
const AdWorld::Params kBannerOn = {{"ad_opts", "banner_on=1;full_on=1"},
                                   {"admob_ids", "admob_b=;admob_b=B1;admob_b=B2;admob_f=F1"},
                                   {"banner_opts", "admob_b=10;admob_b=20;fb_b=5"},
                                   {"full_opts", "admob_f=x"},
                                   {"fb_ids", "fb_b=FB;fb_f=FF"}};

// From `admob_b=;admob_b=B1;admob_b=B2` the id is B2, and from 10 then 20 the weight is 20. The
// weight `x` reads as 0, and so does the video weight, which has no entry.
TEST(Adapters_Init, IdsAndWeightsTakeTheLastNonEmptyPair) {
    AdapterRun run(kBannerOn);
    AdAdmob& admob = run.Make<AdAdmob>();
    EXPECT_EQ(admob.priorityBanner, 20);
    EXPECT_EQ(admob.priorityInterstitial, 0);
    EXPECT_EQ(admob.priorityVideo, 0);
    run.world.Seconds(0.1f);
    const auto record = run.world.Record();
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[0]["call"], "BannerView");
    EXPECT_EQ(record[0]["args"]["id"], "B2");
    bool interstitialWithId = false;
    // Event entries have no "call", hence the default. "args" is read after the name has matched,
    // because indexing a const object with a missing key is not allowed.
    for (const auto& entry : record)
        interstitialWithId |= entry.value("call", "") == "InterstitialAd" && entry["args"]["id"] == "F1";
    EXPECT_TRUE(interstitialWithId);
}

TEST(Adapters_Events, ArriveInALaterFrameAfterTheirDelayNeverInsideTheCall) {
    AdapterRun run(kBannerOn, Script(R"({"admob": {"banner": {"loads": ["fill"], "delay": 0},
                                                   "interstitial": {"loads": [{"do": "fill", "delay": 1}]}}})"));
    AdAdmob& admob = run.Make<AdAdmob>();
    EXPECT_TRUE(run.events.empty());
    EXPECT_FALSE(admob.IsBannerLoaded());
    // Asked between frames: the frame after the next one.
    run.world.host.Step();
    EXPECT_TRUE(run.events.empty());
    run.world.host.Step();
    // Comparing the whole list also shows that the interstitial has reported nothing yet.
    ASSERT_EQ(run.events, (std::vector<AdEvent>{AdEvent::banner_loaded}));
    EXPECT_TRUE(admob.IsBannerLoaded());
    // A fresh banner is hidden at once; the controller decides what is on screen.
    EXPECT_FALSE(run.world.Placeholders().IsBannerShown("admob"));
    // Two steps and 54 frames make 56, short of the 60 that a delay of 1 s needs; the 12 frames
    // after that pass it.
    run.world.Seconds(0.9f);
    EXPECT_FALSE(admob.IsInterstitalLoaded());
    run.world.Seconds(0.2f);
    EXPECT_TRUE(admob.IsInterstitalLoaded());
}

// The script's loads are used up in order, one per request. The first request and three
// re-requests take the four failures, and each failure is reported as its own event.
TEST(Adapters_Retry, FourFailuresReRequestThreeTimesAndAFillResetsTheCount) {
    AdapterRun run({{"ad_opts", "banner_on=1"}},
                   Script(R"({"admob": {"banner": {"loads": ["fail:no fill", "fail:no fill",
                              "fail:no fill", "fail:timeout", "fill", "fail:a", "fail:b",
                              "fail:c", "fail:d"], "delay": 0}}})"));
    AdAdmob& admob = run.Make<AdAdmob>();
    run.world.Seconds(0.5f);
    EXPECT_EQ(run.world.Count("call", "load_banner"), 4);
    EXPECT_EQ(run.events, std::vector<AdEvent>(4, AdEvent::banner_failed));
    EXPECT_FALSE(admob.IsBannerLoaded());

    // An explicit request still goes out after the re-requests are used up, and takes the fifth
    // entry, the fill.
    admob.RequestBanner();
    run.world.Seconds(0.1f);
    EXPECT_TRUE(admob.IsBannerLoaded());
    EXPECT_EQ(run.events.back(), AdEvent::banner_loaded);
    // After the fill three immediate re-requests again.
    admob.RequestBanner();
    run.world.Seconds(0.5f);
    // Five loads so far, then the requested one and its three re-requests, which take the failures
    // a to d.
    EXPECT_EQ(run.world.Count("call", "load_banner"), 5 + 4);
}

TEST(Adapters_Admob, KeywordsOfAdBuildGoIntoEveryRequest) {
    AdWorld::Params params = kBannerOn;
    params["ad_build"] = "keyword=puzzle,hexa;children=1";
    AdapterRun run(params);
    run.Make<AdAdmob>();
    run.world.Seconds(0.1f);
    int requests = 0;
    for (const auto& entry : run.world.Record()) {
        if (entry.value("call", "").ends_with(".LoadAd")) {
            EXPECT_EQ(entry["args"]["keywords"], nlohmann::json::array({"puzzle", "hexa"}));
            ++requests;
        }
    }
    // One request for the banner and one for the interstitial. Without this count the loop would
    // also pass if no entry matched.
    EXPECT_EQ(requests, 2);
}

// Hiding costs the loaded ad: the view is disposed, the loaded flag drops, and a replacement has
// to finish loading before the banner can be shown again.
TEST(Adapters_Facebook, ShownBannerHidesByDisposingAndLoadsANewView) {
    AdapterRun run(kBannerOn);
    AdFacebook& fb = run.Make<AdFacebook>();
    run.world.Seconds(0.6f);
    ASSERT_TRUE(fb.IsBannerLoaded());
    EXPECT_EQ(run.world.Count("call", "AdView.Dispose"), 0);
    fb.ShowBanner();
    EXPECT_TRUE(run.world.Placeholders().IsBannerShown("fb"));
    fb.HideBanner();
    run.world.host.Step();
    EXPECT_FALSE(run.world.Placeholders().IsBannerShown("fb"));
    EXPECT_FALSE(fb.IsBannerLoaded());
    EXPECT_EQ(run.world.Count("call", "AdView.Dispose"), 1);
    run.world.Seconds(0.6f);
    ASSERT_TRUE(fb.IsBannerLoaded());
    fb.ShowBanner();
    EXPECT_TRUE(run.world.Placeholders().IsBannerShown("fb"));
}

TEST(Adapters_Facebook, InterstitialLoadsAgainAfterItIsDismissed) {
    AdapterRun run(kBannerOn);
    AdFacebook& fb = run.Make<AdFacebook>();
    run.world.Seconds(0.6f);
    ASSERT_TRUE(fb.IsInterstitalLoaded());
    fb.ShowInterstitial();
    // Showing uses up the ad at once; the next load follows the dismissal.
    EXPECT_FALSE(fb.IsInterstitalLoaded());
    ASSERT_TRUE(run.world.Placeholders().IsCovering());
    run.world.host.Tap({614, 1064}); // the close button, top right of the card
    EXPECT_FALSE(run.world.Placeholders().IsCovering());
    run.world.Seconds(0.6f);
    EXPECT_TRUE(fb.IsInterstitalLoaded());
}

TEST(Adapters_Facebook, EmptyIdsStopTheirRequests) {
    AdapterRun run(AdWorld::Params{{"ad_opts", "banner_on=1;full_on=1"}});
    run.Make<AdFacebook>();
    run.world.Seconds(0.6f);
    // Both formats are switched on, so the missing ids alone keep the record empty. A record that
    // couldn't be parsed would have size 1, not 0.
    EXPECT_EQ(run.world.Record().size(), 0u);
}

// The key comes from the banner id although banners are off and no other id is given. Interstitial
// and video both load with it, and the network's init is still recorded once.
TEST(Adapters_IronSrc, EveryRequestInitialisesEvenWithBannersOff) {
    AdapterRun run(AdWorld::Params{{"ad_opts", "full_on=1;rewardedvideo_on=1"},
                                   {"ironsrc_ids", "ironsrc_b=KEY"}});
    AdIronSrc& iron = run.Make<AdIronSrc>();
    run.world.host.Step();
    EXPECT_TRUE(iron.isInit);
    EXPECT_EQ(run.world.Count("call", "init"), 1);
    run.world.Seconds(0.6f);
    EXPECT_TRUE(iron.IsInterstitalLoaded());
    EXPECT_TRUE(iron.IsVideoLoaded());
}

// The flags expected after the video has ended; both stay false when the outcome reports no
// result.
struct VideoCase {
    const char* outcome;
    bool finish;
    bool fail;
};

// Gives each case a fresh world. For "u3d" and "skip" the parameter is `u3d_v=V` and the script
// `{"u3d": {"video": {"outcomes": ["skip"], "length": 1}}}`. A failed ASSERT leaves this function
// but not the calling test, which goes on to the next network.
template <class Adapter> void CheckVideoFlags(const char* network, const char* idsName,
                                              const std::vector<VideoCase>& cases) {
    for (const VideoCase& c : cases) {
        AdapterRun run({{"ad_opts", "rewardedvideo_on=1"}, {idsName, std::string(network) + "_v=V"}},
                       Script(std::string(R"({")") + network + R"(": {"video": {"outcomes": [")" +
                              c.outcome + R"("], "length": 1}}})"));
        Adapter& adapter = run.Make<Adapter>();
        ASSERT_TRUE(adapter.IsVideoLoaded()) << network;
        // Both flags start out true to prove that showing a video clears the previous result.
        adapter.videoFinish = true;
        adapter.videoFail = true;
        adapter.ShowRewardedVideo();
        EXPECT_FALSE(adapter.videoFinish || adapter.videoFail) << network << " " << c.outcome;
        // Longer than the video's 1 s, so it has ended by itself.
        run.world.Seconds(1.2f);
        EXPECT_FALSE(run.world.Placeholders().IsCovering()) << network << " " << c.outcome;
        EXPECT_EQ(adapter.videoFinish, c.finish) << network << " " << c.outcome;
        EXPECT_EQ(adapter.videoFail, c.fail) << network << " " << c.outcome;
    }
}

TEST(Adapters_Video, ResultFlagsOfEachNetwork) {
    CheckVideoFlags<AdU3d>("u3d", "u3d_ids", {{"complete", true, false}, {"skip", false, true},
                                              {"fail", false, true}, {"none", false, false}});
    CheckVideoFlags<AdVungle>("vg", "vg_ids", {{"complete", true, false}, {"skip", false, true},
                                               {"fail", false, true}, {"none", false, false}});
    // Only the rewarded event sets a result on this network.
    CheckVideoFlags<AdIronSrc>("ironsrc", "ironsrc_ids",
                               {{"complete", true, false}, {"skip", false, false},
                                {"fail", false, false}, {"none", false, false}});
}

TEST(Adapters_Video, PlayerSkipsOrClosesAfterTheCountdown) {
    AdapterRun run({{"ad_opts", "rewardedvideo_on=1"}, {"u3d_ids", "u3d_v=V"}},
                   Script(R"({"u3d": {"video": {"outcomes": ["player"], "length": 2}}})"));
    AdU3d& u3d = run.Make<AdU3d>();
    u3d.ShowRewardedVideo();
    run.world.Seconds(3);
    EXPECT_TRUE(run.world.Placeholders().IsCovering()); // waits for the player
    EXPECT_FALSE(u3d.videoFinish);
    run.world.host.Tap({650, 1210}); // Close, top right
    // The result is checked a frame after the tap.
    run.world.host.Step();
    EXPECT_TRUE(u3d.videoFinish);

    u3d.ShowRewardedVideo();
    // Well inside the 2 s length, so leaving now counts as a failure; the finish flag from the
    // first video must be cleared too.
    run.world.Seconds(0.5f);
    run.world.host.Tap({560, 100}); // Skip
    run.world.host.Step();
    EXPECT_FALSE(u3d.videoFinish);
    EXPECT_TRUE(u3d.videoFail);
}

TEST(Adapters_Video, UnavailableVideoShowsNothing) {
    AdapterRun run({{"ad_opts", "video_on=1"}, {"vg_ids", "vg_v=V"}},
                   Script(R"({"vg": {"video": {"available": false}}})"));
    AdVungle& vg = run.Make<AdVungle>();
    EXPECT_FALSE(vg.IsVideoLoaded());
    // Showing without a loaded video must do nothing visible.
    vg.ShowVideo();
    run.world.host.Step();
    EXPECT_FALSE(run.world.Placeholders().IsCovering());
}

// The arguments of each call of this name that the network library got.
std::vector<nlohmann::json> CallArgs(const AdWorld& world, const char* network, const char* call) {
    std::vector<nlohmann::json> args;
    // Keeps the record's order, so the first element belongs to the earliest call.
    for (const auto& entry : world.Record())
        if (entry.value("net", "") == network && entry.value("call", "") == call)
            args.push_back(entry["args"]);
    return args;
}

TEST(Adapters_Calls, VideoPlacementsAndOptionsOfEachNetwork) {
    const AdScript script =
        Script(R"({"u3d": {"video": {"length": 1}}, "vg": {"video": {"length": 1}}})");
    {
        // This run ends with its block, so its world is gone before the next one is built.
        AdapterRun run({{"ad_opts", "video_on=1;rewardedvideo_on=1"}, {"u3d_ids", "u3d_v=V"}},
                       script);
        AdU3d& u3d = run.Make<AdU3d>();
        u3d.ShowVideo();
        // Lets the 1 s video end before the next is shown.
        run.world.Seconds(1.5f);
        u3d.ShowRewardedVideo();
        run.world.Seconds(1.5f);
        EXPECT_EQ(CallArgs(run.world, "u3d", "Show"),
                  (std::vector<nlohmann::json>{{{"placement", "video"}},
                                               {{"placement", "rewardedVideo"}}}));
    }
    AdapterRun run({{"ad_opts", "video_on=1;rewardedvideo_on=1"}, {"vg_ids", "vg_v=V"}}, script);
    AdVungle& vg = run.Make<AdVungle>();
    vg.ShowVideo();
    run.world.Seconds(1.5f);
    vg.ShowRewardedVideo();
    run.world.Seconds(1.5f);
    const auto plays = CallArgs(run.world, "vg", "playAd");
    ASSERT_EQ(plays.size(), 2u);
    // A plain video passes three separate arguments, a rewarded one a single options object.
    EXPECT_EQ(plays[0],
              (nlohmann::json{{"incentivized", false}, {"user", ""}, {"orientation", 6}}));
    EXPECT_EQ(plays[1], (nlohmann::json{{"options", {{"incentivized", true}}}}));
}

TEST(Adapters_Facebook, BannerShowsAtSixty) {
    AdapterRun run(kBannerOn);
    AdFacebook& fb = run.Make<AdFacebook>();
    run.world.Seconds(0.6f);
    ASSERT_TRUE(fb.IsBannerLoaded());
    fb.ShowBanner();
    const auto shows = CallArgs(run.world, "fb", "AdView.Show");
    ASSERT_EQ(shows.size(), 1u);
    // `at` throws if "y" is missing, where indexing a const object would be undefined.
    EXPECT_EQ(shows[0].at("y"), 60);
}

TEST(Adapters_Record, IsValidJsonAfterEveryFrame) {
    AdapterRun run(kBannerOn);
    run.Make<AdAdmob>();
    // Each Record() call flushes and parses the file again. Broken JSON gives a discarded value
    // instead of an exception, so the array check reports the frame.
    for (int frame = 0; frame < 40; ++frame) {
        run.world.host.Step();
        auto record = run.world.Record();
        ASSERT_TRUE(record.is_array()) << frame;
        for (const auto& entry : record) {
            ASSERT_TRUE(entry["t"].is_number());
            ASSERT_EQ(entry["net"], "admob");
            // Exactly one of the two keys: an entry is either a call or an event.
            ASSERT_TRUE(entry.contains("call") != entry.contains("event"));
        }
    }
    // The banner and the interstitial have both loaded within the 40 frames.
    EXPECT_EQ(run.world.Count("event", "OnAdLoaded"), 2);
}

} // namespace
} // namespace hex::ads
