/*
 * Checks how online parameter strings turn into settings, from the bare list grammar up to the
 * values the game reads. ParserParams gives ordered pairs with repeats kept, the parse calls of
 * AdConfig fill its fields from such lists, and RemoteSwitches reads single settings through a
 * config pointer that may be null. A map takes the place of the device's parameters, and a name it
 * lacks reads as an empty string. Whether the first or the last of several repeated entries counts
 * depends on the setting, which is why many cases repeat a key.
 */
#include "ads/AdConfig.h"
#include "ads/ParamList.h"
#include "ads/RemoteSwitches.h"

#include <gtest/gtest.h>
#include <map>

namespace hex::ads {
namespace {

using Params = std::map<std::string, std::string, std::less<>>;

// The source holds its own copy of the map, so it works with a temporary argument, but later
// changes to the caller's map do not reach it.
ParamSource From(const Params& params) {
    return [params](std::string_view name) {
        auto found = params.find(name);
        return found == params.end() ? std::string() : found->second;
    };
}

TEST(OnlineParams_Grammar, SplitsItemsAndKeepsOnlyTwoPartPieces) {
    struct Case {
        const char* text;
        ParamList expected;
    };
    // An item counts only if it splits at = into exactly two parts: "k=v=w" has three and "abc"
    // one, so both are dropped. An empty part is still a part, spaces are kept, and repeated keys
    // stay in their order.
    const Case cases[] = {
        {"", {}},
        {"a=1;;b=2;c", {{"a", "1"}, {"b", "2"}}},
        {"k=v=w", {}},
        {"abc", {}},
        {"=v;k=", {{"", "v"}, {"k", ""}}},
        {" a =1", {{" a ", "1"}}},
        {"a=1;a=2", {{"a", "1"}, {"a", "2"}}},
        {";;;", {}},
        {"a=1;", {{"a", "1"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParserParams(c.text), c.expected) << c.text;
}

TEST(OnlineParams_Grammar, FirstAndLastValueOfARepeatedKey) {
    ParamList params = ParserParams("x=1;y=2;x=3");
    EXPECT_EQ(FirstValue(params, "x"), "1");
    EXPECT_EQ(LastValue(params, "x"), "3");
    // A missing key gives nullopt, which keeps it apart from a key whose value is empty.
    EXPECT_EQ(FirstValue(params, "z"), std::nullopt);
}

TEST(OnlineParams_AdConfig, NewRecordIsEmpty) {
    // The constructor parses nothing: the fields stay empty, false or 0 until a parse call fills
    // them.
    AdConfig conf(From({}));
    EXPECT_TRUE(conf.providers.empty());
    EXPECT_TRUE(conf.adSort.empty());
    EXPECT_FALSE(conf.showBanner || conf.showInterstitial || conf.showVideo ||
                 conf.showRewardedVideo || conf.isInit);
    EXPECT_EQ(conf.showInterval + conf.showVideoTimes + conf.menuVideoInterval + conf.delay, 0);
}

TEST(OnlineParams_AdConfig, ProvidersOnlyForExactlyOne) {
    struct Case {
        const char* value;
        std::vector<std::string> providers;
        bool isInit;
    };
    // The value must be exactly 1, so "true" and " 1" do not switch a provider on. isInit turns
    // true for a non-empty parameter even when no provider comes out of it, and a provider named
    // twice is listed twice.
    const Case cases[] = {
        {"", {}, false},
        {"admob=1;fb=0;own=1", {"admob", "own"}, true},
        {"admob=true;vg= 1", {}, true},
        {"abc;a=b=c", {}, true},
        {"vg=1;vg=1", {"vg", "vg"}, true},
    };
    for (const Case& c : cases) {
        AdConfig conf(From({{"ad_provider", c.value}}));
        conf.ParseProvider();
        EXPECT_EQ(conf.providers, c.providers) << c.value;
        EXPECT_EQ(conf.isInit, c.isInit) << c.value;
    }
}

TEST(OnlineParams_AdConfig, OptsFlagsAndNumbers) {
    AdConfig conf(From({{"ad_opts", "banner_on=true;full_on=1;video_on=1;video_on=0;"
                                    "rewardedvideo_on=1"},
                        {"full_opts_extra", "times=x;video_cap=;video_menu=12;delay= 4 ;"
                                            "full_seq=admob,fb"}}));
    conf.ParseAdOpts();
    // The flag has to be 1, so banner_on=true leaves banners off. video_on is given as 1 and then
    // 0, and the later entry decides.
    EXPECT_FALSE(conf.showBanner);
    EXPECT_TRUE(conf.showInterstitial);
    EXPECT_FALSE(conf.showVideo);
    EXPECT_TRUE(conf.showRewardedVideo);
    // times=x and the empty video_cap are no integers and fall back to 3 and 100, while " 4 " is
    // read as 4 despite its spaces.
    EXPECT_EQ(conf.showInterval, 3);
    EXPECT_EQ(conf.showVideoTimes, 100);
    EXPECT_EQ(conf.menuVideoInterval, 12);
    EXPECT_EQ(conf.delay, 4);
    EXPECT_EQ(conf.adSort, (std::vector<std::string>{"admob", "fb"}));
    // ParseAdOpts leaves this flag alone; ParseProvider is the call that sets it.
    EXPECT_FALSE(conf.isInit);
}

TEST(OnlineParams_AdConfig, NonIntegersTakeEachEntrysDefaultAndAbsentEntriesStayZero) {
    AdConfig bad(From({{"full_opts_extra", "times=a;video_cap=b;video_menu=c;delay=d"}}));
    bad.ParseAdOpts();
    EXPECT_EQ(bad.showInterval, 3);
    EXPECT_EQ(bad.showVideoTimes, 100);
    EXPECT_EQ(bad.menuVideoInterval, 10);
    EXPECT_EQ(bad.delay, 0);
    // The parameter is present but has no times or video_cap entry, so those fields stay 0 instead
    // of taking 3 and 100. An empty full_seq gives an empty order, not one empty name.
    AdConfig absent(From({{"full_opts_extra", "full_seq="}}));
    absent.ParseAdOpts();
    EXPECT_EQ(absent.showInterval, 0);
    EXPECT_EQ(absent.showVideoTimes, 0);
    EXPECT_TRUE(absent.adSort.empty());
}

TEST(OnlineParams_AdConfig, ReadersReadTheLiveValueEveryCall) {
    Params params{{"banner_opts", "admob_b=10"}};
    // Unlike From, this source refers to the test's own map, so a value cached by AdConfig would
    // show up as stale after the edits below.
    AdConfig conf([&params](std::string_view name) {
        auto found = params.find(name);
        return found == params.end() ? std::string() : found->second;
    });
    EXPECT_EQ(conf.GetBannerOpts(), (ParamList{{"admob_b", "10"}}));
    params["banner_opts"] = "admob_b=20";
    EXPECT_EQ(conf.GetBannerOpts(), (ParamList{{"admob_b", "20"}}));
    params["vg_ids"] = "vg_v=abc";
    EXPECT_EQ(conf.GetAdConfiguration("vg_ids"), (ParamList{{"vg_v", "abc"}}));
}

TEST(OnlineParams_Switches, NoConfigurationGivesTheDefaults) {
    // Each reader accepts a null config. The IP filter is on in that case, while the forced
    // redirect is off.
    EXPECT_EQ(RemoteSwitches::GetFbShareUrl(nullptr), RemoteSwitches::kBuiltInShareUrl);
    EXPECT_EQ(RemoteSwitches::GetNotificationContent(nullptr), (std::vector<int>{24, 72, 120}));
    EXPECT_EQ(RemoteSwitches::GetRatePopTimes(nullptr), 0);
    EXPECT_FALSE(RemoteSwitches::IsForceRedirect(nullptr));
    EXPECT_EQ(RemoteSwitches::GetRedirectUrl(nullptr), "");
    EXPECT_TRUE(RemoteSwitches::IsFilterIp(nullptr));
    EXPECT_EQ(RemoteSwitches::GetCheckUrl(nullptr), "");
}

TEST(OnlineParams_Switches, FirstOrLastEntryAsEachReaderSays) {
    AdConfig conf(From({{"app_opts", "force_redirect=0;force_redirect=1;rate_pop= 5;rate_pop=7;"
                                     "redirect_url=a;redirect_url=b"},
                        {"ip_filter", "exe=1;exe=0;check=http://x/1;check=http://x/2"},
                        {"fb_share", "url=http://a;url=http://b"}}));
    // In app_opts and ip_filter the first entry counts: 0 before 1 gives no redirect, and " 5"
    // before 7 gives 5. The share URL is the exception and takes the last entry.
    EXPECT_FALSE(RemoteSwitches::IsForceRedirect(&conf));
    EXPECT_EQ(RemoteSwitches::GetRatePopTimes(&conf), 5);
    EXPECT_EQ(RemoteSwitches::GetRedirectUrl(&conf), "a");
    EXPECT_TRUE(RemoteSwitches::IsFilterIp(&conf));
    EXPECT_EQ(RemoteSwitches::GetCheckUrl(&conf), "http://x/1");
    EXPECT_EQ(RemoteSwitches::GetFbShareUrl(&conf), "http://b");

    AdConfig other(From({{"app_opts", "force_redirect= 1"}, {"ip_filter", "exe=true"},
                         {"fb_share", "url="}}));
    // A space before the 1 is accepted here, though ad_provider refuses it. An exe entry other
    // than 1 turns the filter off, whereas no entry at all leaves it on.
    EXPECT_TRUE(RemoteSwitches::IsForceRedirect(&other));
    EXPECT_FALSE(RemoteSwitches::IsFilterIp(&other));
    // An empty url entry is returned as it is; the built-in URL is used only when there is no
    // entry.
    EXPECT_EQ(RemoteSwitches::GetFbShareUrl(&other), "");
    AdConfig missing(From({}));
    EXPECT_TRUE(RemoteSwitches::IsFilterIp(&missing));
    EXPECT_EQ(RemoteSwitches::GetFbShareUrl(&missing), RemoteSwitches::kBuiltInShareUrl);
}

TEST(OnlineParams_Switches, NotificationDelays) {
    struct Case {
        const char* value;
        std::vector<int> hours;
    };
    // Order matters: a timespan counts only if the last exe before it is 1, so
    // "timespan=1,2;exe=1" keeps the defaults and a timespan after exe=0 is ignored. Of several
    // that count, the last replaces the others, and a list with no usable hour leaves the
    // defaults.
    const Case cases[] = {
        {"timespan=1,2;exe=1", {24, 72, 120}},
        {"exe=1;timespan=1,2", {1, 2}},
        {"exe=1;timespan=1;exe=0;timespan=5", {1}},
        {"exe=1;timespan=6;timespan=8, 9 ", {8, 9}},
        // Pieces that are not whole hours in 1 .. 8760 are skipped, not fatal.
        {"exe=1;timespan=x,3,,0,9000,-2,4", {3, 4}},
        {"exe=1;timespan=", {24, 72, 120}},
        {"exe=1;timespan=a,b", {24, 72, 120}},
    };
    for (const Case& c : cases) {
        AdConfig conf(From({{"notification", c.value}}));
        EXPECT_EQ(RemoteSwitches::GetNotificationContent(&conf), c.hours) << c.value;
    }
}

} // namespace
} // namespace hex::ads
