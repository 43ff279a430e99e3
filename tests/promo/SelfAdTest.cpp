/*
 * Checks the promotion catalogue from its raw text to the advert that is picked. Tables of inputs
 * cover the picture entries, the JSON configuration and the server address. The draws are tested
 * on a catalogue filled by hand under a fixed random seed, so no network is involved. The fetch
 * tests then run Init against a local server and step frames until the log shows how it ended.
 */
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Random.h"
#include "promo/JsonSelfAd.h"
#include "promo/PromoText.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdDefine.h"

#include "promo/PromoServer.h"
#include "platform/engine/services/Log.h"
#include "support/TestHost.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <map>

namespace hex::promo {
namespace {

// An entry is a file name, then optionally a priority and a package. Without a priority it counts
// as 1, blanks around the number are accepted, and a fourth field is ignored. A priority that is
// present must be a whole number that fits an int, and the name must be a plain file name without
// a folder or query.
TEST(SelfAdEntry, SplitsFileNamePriorityAndPackage) {
    struct Case {
        const char* entry;
        bool ok;
        const char* file;
        int priority;
        const char* id;
    };
    const Case cases[] = {
        {"icon1.png", true, "icon1.png", 1, ""},
        {"icon2.png,3,com.maker.two", true, "icon2.png", 3, "com.maker.two"},
        {"p.png,0", true, "p.png", 0, ""},
        {"p.png, 7 ", true, "p.png", 7, ""},
        {"p.png,-2", true, "p.png", -2, ""},
        {"p.png,3,com.a,extra", true, "p.png", 3, "com.a"},
        {"p.png,x", false, "", 0, ""},
        {"p.png,", false, "", 0, ""},
        {"p.png,2.5", false, "", 0, ""},
        {"p.png,99999999999", false, "", 0, ""},
        {"", false, "", 0, ""},
        {",3", false, "", 0, ""},
        {"../conf/x.conf", false, "", 0, ""},
        {"a b.png", false, "", 0, ""},
        {"a.png?x=1", false, "", 0, ""},
        {"..", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string problem;
        std::optional<SelfAdEntry> entry = SplitSelfAdEntry(c.entry, problem);
        // An assertion rather than an expectation, because the entry is dereferenced below.
        ASSERT_EQ(entry.has_value(), c.ok) << problem;
        if (!c.ok) {
            // A refusal has to give its reason; the other columns of a refused case are not
            // compared.
            EXPECT_FALSE(problem.empty());
            continue;
        }
        EXPECT_EQ(entry->file, c.file);
        EXPECT_EQ(entry->priority, c.priority);
        EXPECT_EQ(entry->id, c.id);
    }
}

// What was read before the first fault is kept. The order is icons, apps, then "show", wherever
// the keys stand in the text: a wrong "show" still leaves one icon and one app, while a missing
// icon list leaves no apps. Within a list the entries before the bad one stay, so "a.png",
// "b.png,x", "c.png" gives one icon.
TEST(JsonSelfAd, ReadsKeysInAnyCaseAndStopsAtTheFirstFault) {
    struct Case {
        const char* name;
        const char* json;
        bool complete;
        std::size_t icons;
        std::size_t apps;
        // Compared only for complete configurations. A missing "show" is no fault and reads as
        // empty.
        const char* show;
    };
    const Case cases[] = {
        {"plain",
         R"({"show":"true","icon":["i.png"],"app":[{"portrait_pic":["p.png,2"],"url":"u",
            "priority":3,"id":"com.a","title":"A","desc":"D","reward":5}]})",
         true, 1, 1, "true"},
        {"key case and unknown keys",
         R"({"SHOW":"true","Icon":["i.png"],"APP":[{"Portrait_Pic":["p.png"],"ID":"com.a"}],
            "extra":{"x":1}})",
         true, 1, 1, "true"},
        {"show missing", R"({"icon":[],"app":[]})", true, 0, 0, ""},
        {"show not a string", R"({"show":true,"icon":["i.png"],"app":[{}]})", false, 1, 1, ""},
        {"no icon list", R"({"show":"true","app":[{}]})", false, 0, 0, ""},
        {"no app list", R"({"show":"true","icon":["a.png","b.png"]})", false, 2, 0, ""},
        {"icon list of the wrong type", R"({"icon":"a.png","app":[]})", false, 0, 0, ""},
        {"bad icon priority keeps the ones before",
         R"({"show":"true","icon":["a.png","b.png,x","c.png"],"app":[{}]})", false, 1, 0, ""},
        {"app priority of the wrong type keeps the apps before",
         R"({"show":"true","icon":["a.png"],"app":[{"id":"one"},{"id":"two","priority":"3"},
            {"id":"three"}]})",
         false, 1, 1, ""},
        {"fractional reward", R"({"icon":[],"app":[{"reward":1.5}]})", false, 0, 0, ""},
        {"negative reward", R"({"icon":[],"app":[{"reward":-1}]})", false, 0, 0, ""},
        {"bad picture entry", R"({"icon":[],"app":[{"portrait_pic":["p.png,a"]}]})", false, 0, 0,
         ""},
        {"landscape of the wrong type", R"({"icon":[],"app":[{"lanscape_pic":3}]})", false, 0, 0,
         ""},
        {"app not an object", R"({"icon":[],"app":[1]})", false, 0, 0, ""},
        {"not JSON", "<html>502 Bad Gateway</html>", false, 0, 0, ""},
        {"JSON but no object", "[1,2]", false, 0, 0, ""},
        {"empty", "", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonSelfAd config = JsonSelfAd::Parse(c.json);
        EXPECT_EQ(config.Complete(), c.complete) << config.problem;
        EXPECT_EQ(config.icon.size(), c.icons);
        EXPECT_EQ(config.app.size(), c.apps);
        if (c.complete) {
            EXPECT_EQ(config.show, c.show);
        }
    }
    // The table compares only counts, so the first case is parsed again to check the values of its
    // fields.
    JsonSelfAd full = JsonSelfAd::Parse(cases[0].json);
    const JsonSelfAdJsonApp& app = full.app.at(0);
    EXPECT_EQ(app.url, "u");
    EXPECT_EQ(app.priority, 3);
    EXPECT_EQ(app.id, "com.a");
    EXPECT_EQ(app.title, "A");
    EXPECT_EQ(app.desc, "D");
    EXPECT_EQ(app.reward, 5);
    ASSERT_EQ(app.portrait_pic.size(), 1u);
    // The 2 comes from the entry "p.png,2" and is separate from the app's own priority of 3.
    EXPECT_EQ(app.portrait_pic[0].priority, 2);
}

TEST(PromoText, EscapesDataStringsAndCutsLoggedBodies) {
    EXPECT_EQ(EscapeDataString("utm_source=org.hexmosaic.game&utm_campaign=p1.png,quit"),
              "utm_source%3Dorg.hexmosaic.game%26utm_campaign%3Dp1.png%2Cquit");
    // The accented letter is two bytes in UTF-8 and each is escaped by itself, while the tilde
    // stays as it is.
    EXPECT_EQ(EscapeDataString("a b/é~"), "a%20b%2F%C3%A9~");
    // Control bytes are written out as text, so a logged body cannot break the line. A body that
    // is cut ends in three dots.
    EXPECT_EQ(LogPrefix("ok\n\x01", 10), "ok\\x0A\\x01");
    EXPECT_EQ(LogPrefix(std::string(200, 'x'), 4), "xxxx...");
}

// An accepted address comes back with exactly one slash at its end, so that a path can be appended
// directly. The scheme matches in any letter case and keeps its spelling. A missing host, a query
// or a blank is refused.
TEST(SelfAdDefine, ServerAddressMustBeAbsoluteHttp) {
    struct Case {
        const char* address;
        const char* base; // "" when refused
    };
    const Case cases[] = {
        {"https://promo.example.org", "https://promo.example.org/"},
        {"http://127.0.0.1:8080/games/", "http://127.0.0.1:8080/games/"},
        {"HTTPS://promo.example.org/x", "HTTPS://promo.example.org/x/"},
        {"ftp://promo.example.org/", ""},
        {"file:///etc/", ""},
        {"promo.example.org", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://a.example/?q=1", ""},
        {"https://a.example/ b", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string problem;
        std::optional<std::string> base = SelfAdDefine::NormaliseServer(c.address, problem);
        EXPECT_EQ(base.value_or(""), c.base);
        // Exactly one of the two is given: an address or a problem.
        EXPECT_EQ(problem.empty(), base.has_value());
    }
}

// A catalogue filled by hand, as the fetch would leave it with every picture cached.
class SelfAdPicks : public ::testing::Test {
protected:
    // The host is a member and so exists before this runs. The fixed seed makes the counts below
    // the same on each run, and the flag is set by hand because no fetch takes place here.
    void SetUp() override {
        host.GetEngine().GetRandom().SetSeed(7);
        catalogue = SelfAd::Instance();
        catalogue->inited = true;
    }

    // Adds an app to the catalogue with its pictures given as name and "already cached". The
    // returned pointer shares the app with the list, so a test can change it afterwards.
    std::shared_ptr<SelfAdUnitData> App(std::string id, int priority,
                                        std::vector<std::pair<std::string, bool>> pictures) {
        auto app = std::make_shared<SelfAdUnitData>();
        app->id = std::move(id);
        app->priority = priority;
        app->url = "market://details?id=" + app->id;
        for (auto& [name, loaded] : pictures) {
            auto asset = std::make_shared<SelfAdUnitAsset>();
            asset->assetName = name;
            asset->assetUrl = "/cache/" + name;
            asset->isLoaded = loaded;
            app->assetsPortrait.push_back(asset);
        }
        catalogue->selfAdUnitList.push_back(app);
        return app;
    }
    // An icon with an empty id belongs to no app.
    std::shared_ptr<SelfAdIconData> Icon(std::string name, std::string id, bool loaded,
                                         int priority = 1) {
        auto icon = std::make_shared<SelfAdIconData>();
        icon->icon = std::move(name);
        icon->id = std::move(id);
        icon->isLoaded = loaded;
        icon->priority = priority;
        catalogue->selfAdIconList.push_back(icon);
        return icon;
    }
    // Tallies repeated draws by app id. A draw that finds no eligible app counts as "none", so the
    // tallies add up to the number of draws.
    std::map<std::string, int> CountAppPicks(int draws) {
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) {
            auto app = SelfAd::GetRandomAdUnit(catalogue->selfAdUnitList);
            ++counts[app ? app->id : "none"];
        }
        return counts;
    }

    hex::testing::TestHost host;
    SelfAd* catalogue = nullptr;
};

// The weights 1 and 3 add up to 4, so 4000 draws should give about 1000 and 3000. The standard
// deviation is about 27, which makes the margin of 120 more than four times that. Priorities of
// zero and below are never drawn and must not shrink the total.
TEST_F(SelfAdPicks, PrioritiesWeighTheDraw) {
    App("one", 1, {{"a.png", true}});
    App("three", 3, {{"b.png", true}});
    App("never", 0, {{"c.png", true}});
    App("negative", -5, {{"d.png", true}});
    std::map<std::string, int> counts = CountAppPicks(4000);
    EXPECT_NEAR(counts["one"], 1000, 120);
    EXPECT_NEAR(counts["three"], 3000, 120);
    EXPECT_EQ(counts["never"], 0);
    EXPECT_EQ(counts["negative"], 0);
}

// The two priorities add up to 4,000,000,000, beyond the 2,147,483,647 a 32-bit signed int can
// hold. A wrapped sum would be negative, so the total has to be kept in a wider type for both apps
// to get half of the draws.
TEST_F(SelfAdPicks, HugePrioritiesDoNotWrap) {
    App("big", 2'000'000'000, {{"a.png", true}});
    App("bigger", 2'000'000'000, {{"b.png", true}});
    std::map<std::string, int> counts = CountAppPicks(2000);
    EXPECT_NEAR(counts["big"], 1000, 120);
    EXPECT_NEAR(counts["bigger"], 1000, 120);
}

TEST_F(SelfAdPicks, OnlyLoadedAndNotInstalledAppsAreEligible) {
    App("unloaded", 1, {{"a.png", false}});
    auto installed = App("installed", 1, {{"b.png", true}});
    installed->packageInstalled = true;
    // One app has no cached picture and the other is installed, so every draw comes back empty and
    // there is nothing to show.
    EXPECT_EQ(CountAppPicks(50)["none"], 50);
    EXPECT_FALSE(catalogue->IsShowAd());
    // One cached picture out of two is enough to make an app eligible, and GetAdAsset must then
    // keep to that one.
    auto shown = App("shown", 1, {{"c.png", false}, {"d.png", true}});
    Icon("i.png", "", true);
    EXPECT_EQ(CountAppPicks(50)["shown"], 50);
    EXPECT_TRUE(catalogue->IsShowAd());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(shown->GetAdAsset("quit")->assetName, "d.png");
    catalogue->inited = false; // "show" was not "true"
    EXPECT_FALSE(catalogue->IsShowAd());
}

// An icon must itself be cached. Naming an app narrows the draw to that app's icons, and asking
// for an ad unit also demands that the icon's app has a cached picture. An icon without an app
// passes that last test, as "free.png" shows.
TEST_F(SelfAdPicks, IconEligibility) {
    App("com.loaded", 1, {{"a.png", true}});
    App("com.bare", 1, {{"b.png", false}});
    Icon("free.png", "", true);
    Icon("loaded.png", "com.loaded", true);
    Icon("bare.png", "com.bare", true);
    Icon("notcached.png", "com.loaded", false);
    auto picks = [&](std::string_view appId, bool needAdUnit) {
        std::map<std::string, int> seen;
        // All icons here have priority 1, so with 300 draws the chance that an eligible one never
        // turns up is negligible.
        for (int i = 0; i < 300; ++i) {
            auto icon = catalogue->GetRandomIcon(appId, needAdUnit);
            ++seen[icon ? icon->icon : "none"];
        }
        return seen;
    };
    auto any = picks("", true);
    EXPECT_GT(any["free.png"], 0);
    EXPECT_GT(any["loaded.png"], 0);
    EXPECT_EQ(any["bare.png"], 0); // its app has no cached picture
    EXPECT_EQ(any["notcached.png"], 0);
    // The same icon becomes eligible once no ad unit is asked for.
    EXPECT_GT(picks("", false)["bare.png"], 0);
    EXPECT_EQ(picks("com.bare", false)["bare.png"], 300);
    // Filter and demand together leave nothing: the app's only icon is cached, but its only
    // picture is not.
    EXPECT_EQ(picks("com.bare", true)["none"], 300);
    EXPECT_EQ(picks("com.loaded", true)["loaded.png"], 300);
}

// The referrer is a small query of its own, with the picture and the place of the advert joined by
// a comma. It is escaped as a whole so that its "=" and "&" do not split the store address, which
// already has a query and so takes it after "&".
TEST_F(SelfAdPicks, QuitPickCarriesTheEscapedReferrer) {
    App("com.maker.one", 1, {{"p1.png", true}});
    std::optional<SelfAdUnit> unit = catalogue->GetAvaiableAd("quit", true);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->assetName, "p1.png");
    EXPECT_EQ(unit->texutre, "/cache/p1.png");
    EXPECT_EQ(unit->url, "market://details?id=com.maker.one&referrer=utm_source%3D"
                         "org.hexmosaic.game%26utm_campaign%3Dp1.png%2Cquit");

    auto icon = Icon("gift.png", "com.maker.one", true);
    // The assignment is intended: it replaces the unit, and the check then asks whether there is
    // one. For an icon, the icon's file name stands where "quit" stood.
    EXPECT_TRUE(unit = catalogue->GetAvaiableAd(*icon, true));
    EXPECT_TRUE(unit->url.ends_with("p1.png%2Cgift.png"));
    // No app in the catalogue has this id, so the icon leads to no advert.
    icon->id = "com.other";
    EXPECT_FALSE(catalogue->GetAvaiableAd(*icon, true));
}

// The address is built from the server base unless confUrl is set, which then wins. The time goes
// in as "r", after "?" or, where the address already has a query, after "&". With neither source
// the address is empty.
TEST(SelfAdAddress, ConfigurationAddressAndTimeParameter) {
    hex::testing::TestHost host;
    // Settings outlive the test, so the old ones are kept here and put back at the end.
    PromoSettings saved = SelfAdDefine::Settings();
    PromoSettings settings = saved;
    settings.serverBase = "https://promo.example/";
    SelfAdDefine::SetSettings(settings);
    SelfAd* catalogue = SelfAd::Instance();
    std::string seconds = std::to_string(host.GetEngine().GetClock().UnixSeconds());
    EXPECT_EQ(catalogue->ConfigAddress(),
              "https://promo.example/remote_config/conf/org.hexmosaic.game.conf?r=" + seconds);
    catalogue->confUrl = "https://other.example/c.json?v=2";
    EXPECT_EQ(catalogue->ConfigAddress(), "https://other.example/c.json?v=2&r=" + seconds);
    settings.serverBase.clear();
    SelfAdDefine::SetSettings(settings);
    catalogue->confUrl.clear();
    EXPECT_EQ(catalogue->ConfigAddress(), "");
    SelfAdDefine::SetSettings(saved);
}

} // namespace
} // namespace hex::promo

namespace hex::promo {
namespace {

// Being inited takes a 2xx status, a configuration without faults and "show" set to "true". The
// lists can be filled without it: "show false" still leaves one icon, and "bad entry" keeps the
// one before the fault. The 404 answer carries valid JSON, so there the status has to decide.
TEST(SelfAdFetch, OnlyAWhole2xxConfigurationSayingShowInits) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool inited;
        std::size_t icons;
    };
    const std::vector<Case> cases = {
        {"good", 200, R"({"show":"true","icon":["a.png"],"app":[{"id":"com.a"}]})", true, 1},
        {"show false", 200, R"({"show":"false","icon":["a.png"],"app":[]})", false, 1},
        {"bad entry", 200, R"({"show":"true","icon":["a.png","b.png,x"],"app":[]})", false, 1},
        {"not found", 404, R"({"show":"true","icon":[],"app":[]})", false, 0},
        {"empty", 200, "", false, 0},
        {"server error page", 502, "<html>Bad Gateway</html>", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Server, host and log capture are new for each case, so no catalogue entry or log line
        // carries over to the next.
        testing::PromoServer server;
        server.Routes().Get("/c.json", [&](const httplib::Request& req, httplib::Response& res) {
            // "v" comes from the address given to Init and "r" is the added time, so the address's
            // own query must survive.
            EXPECT_TRUE(req.has_param("v") && req.has_param("r"));
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        server.Start();
        hex::testing::TestHost host;
        engine::LogCapture log;
        SelfAd* catalogue = SelfAd::Instance();
        catalogue->Init(server.Url("/c.json?v=1"));
        // The log is the sign that the fetch is over, because a refused configuration leaves the
        // flag just as it was before.
        auto ended = [&] {
            return log.Contains("SelfAd inited") || log.Contains(engine::LogLevel::Error, "SelfAd");
        };
        // Bounded at 2000 frames of at least 2 ms, about four seconds, so a fetch that logs
        // nothing fails the checks below instead of hanging.
        for (int i = 0; i < 2000 && !ended(); ++i) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(catalogue->inited, c.inited);
        EXPECT_EQ(catalogue->selfAdIconList.size(), c.icons);
        for (const engine::LogLine& line : log.Lines())
            EXPECT_LT(line.text.size(), 400u); // bodies are logged as a short prefix only
    }
}

// Init also takes an address from outside the settings, so the scheme is checked there too. The
// refusal has to appear as an error in the log, not just as a catalogue that stays empty.
TEST(SelfAdFetch, AConfigurationAddressThatIsNoWebAddressIsNotRead) {
    hex::testing::TestHost host;
    engine::LogCapture log;
    SelfAd* catalogue = SelfAd::Instance();
    catalogue->Init("file:///etc/passwd");
    // Several frames pass before the checks, so that a read started by Init would have had time to
    // show.
    host.Step(20);
    EXPECT_FALSE(catalogue->inited);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "only http and https"));
}

} // namespace
} // namespace hex::promo
