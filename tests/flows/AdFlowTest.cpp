// The ads on the simulated phone through the screens: the banner on home, the paced
// interstitial after won levels, the menu video on the clock, and leaving by the quit window.
#include "ads/AdWorld.h"
#include "data/DataGameUser.h"
#include "flows/ShellFixture.h"
#include "platform/device/AnalyticsAgent.h"
#include "rewards/UINotices.h"
#include "rewards/UITipGetGift.h"
#include "ui/UIHome.h"
#include "ui/UIQuitWindow.h"

#include <fstream>

namespace hex::flows {
namespace {

class AdFlowTest : public ShellTest {
protected:
    void
    StartWithAds(const std::string& extra, const std::string& script = "{}",
                 const std::string& opts = "banner_on=1;full_on=1;video_on=1;rewardedvideo_on=1") {
        nlohmann::json params = {{"ad_provider", "admob=1;vg=1"},
                                 {"ad_opts", opts},
                                 {"full_opts_extra", extra},
                                 {"banner_opts", "admob_b=10"},
                                 {"full_opts", "admob_f=10"},
                                 {"video_opts", "vg_v=10"},
                                 {"admob_ids", "admob_b=flow-banner;admob_f=flow-interstitial"},
                                 {"vg_ids", "vg_v=flow-video"},
                                 {"ip_filter", "exe=1;check=" + server.Url()}};
        std::ofstream(host->DataFolder() / "params.json") << params.dump();
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = host->DataFolder();
        settings.onlineConfig = (host->DataFolder() / "params.json").string();
        std::string error;
        settings.adScript = device::AdScript::Parse(script, "flow", error).value();
        phone = std::make_unique<device::Device>(settings, link.Host());
        Start();
        Wait(2.5f);
    }
    // Frames of game time; while the check is out a little real time passes too.
    void Wait(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (int i = 0; i < 50 && host->GetEngine().GetWeb().PendingCount() > 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            host->Step();
        }
    }
    // A watched video ends in the gift pop-up; OK takes it away.
    void TakeVideoGift() {
        if (rewards::UITipGetGift* gift = control->uiTipGetGift.Get(); gift && gift->IsShow())
            Tap("UITipGetGift/mBtnOK");
    }
    device::AdPlaceholders& Placeholders() { return phone->AdNetworksNow()->Placeholders(); }
    int Videos() {
        phone->FlushRecords();
        int count = 0;
        std::ifstream file(host->DataFolder() / "ad-networks.json");
        for (const auto& entry : nlohmann::json::parse(file))
            count += entry.value("call", "") == "playAd";
        return count;
    }

    testing::CheckServer server;
    device::EngineHost link{host->GetEngine()};
    std::unique_ptr<device::Device> phone;
};

TEST_F(AdFlowTest, Flow_BannerOnHomeAndExitMovesTheTaskToTheBack) {
    StartWithAds("times=3");
    EXPECT_TRUE(Placeholders().IsBannerShown("admob"));
    EXPECT_TRUE(control->uihome->mFreeHint->GetGameObject().ActiveSelf()) << "a phone has videos";
    Back();
    ASSERT_TRUE(control->uiQuitWindow->IsShow());
    Tap("UIQuitWindow/Exit");
    EXPECT_EQ(phone->CurrentActivity().TimesMovedToBack(), 1);
    EXPECT_FALSE(host->GetEngine().GetApplication().QuitRequested());
    EXPECT_FALSE(control->uiQuitWindow->IsShow());
}

TEST_F(AdFlowTest, Flow_PacedInterstitialAfterWonLevelsAndTheBannerAfterItsClose) {
    // No menu videos, which would cover the menus.
    StartWithAds("times=2;delay=0", "{}", "banner_on=1;full_on=1");
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    SolveLevel();
    Wait(6); // the first level started: 1 is not a multiple of 2
    EXPECT_FALSE(Placeholders().IsCovering());
    Tap("UITipScore/mBtnNext", 3);
    SolveLevel();
    Wait(3.5f); // the result dialog opens, and with it the paced interstitial
    ASSERT_TRUE(Placeholders().IsCovering()) << "two levels started";
    EXPECT_FALSE(Placeholders().IsBannerShown("admob"));
    host->Tap({614, 1064}); // the interstitial's close button
    Wait(0.2f);
    EXPECT_FALSE(Placeholders().IsCovering());
    EXPECT_TRUE(Placeholders().IsBannerShown("admob"));
}

TEST_F(AdFlowTest, Flow_MenuVideoOnTheClock) {
    StartWithAds("video_cap=100;video_menu=10", R"({"vg": {"video": {"length": 0.5}}})");
    // The home screen came up before the configuration: its try found no video yet.
    Tap("UIHome/mPlay");
    EXPECT_EQ(Videos(), 1) << "the first menu screen with a video ready";
    Wait(1);
    TakeVideoGift();
    host->MoveClock(5 * 60);
    Back();
    Tap("UIHome/mPlay");
    EXPECT_EQ(Videos(), 1) << "5 minutes later";
    Wait(1);
    host->MoveClock(5 * 60 + 5);
    Back();
    EXPECT_EQ(Videos(), 2) << "10 minutes and a moment later";
}

TEST_F(AdFlowTest, Flow_HintVideoSkippedThenCappedWithACapOfZero) {
    // A cap of 0 lets one video start in the run.
    StartWithAds("video_cap=0", R"({"vg": {"video": {"outcomes": ["player"], "length": 2}}})",
                 "banner_on=1;rewardedvideo_on=1");
    data::DataGameUser* user = data::DataGameUser::Instance();
    user->AddUserTipGifts(-user->GetDataGameUser().tipGifts);
    Tap("UIHome/mPlay");
    Tap("UINormalMenu/uiMenuItemList/0");
    Tap("UILevel/uiLevelItemList/0", 1.6f);
    EXPECT_TRUE(phone->AdNetworksNow() && ads::AdSdk::Instance()->canWatchVideo());
    Tap("UIGame/mBtnHitTip");
    Tap("UITipVideoAddHints/mBtnWatch");
    ASSERT_TRUE(Placeholders().IsCovering()) << "the video plays";
    host->Tap({560, 100}); // Skip
    Wait(0.2f);
    EXPECT_FALSE(Placeholders().IsCovering());
    EXPECT_FALSE(ads::AdSdk::Instance()->canWatchVideo());
    // A skipped video pays nothing and is forgotten by the controller's frame check.
    EXPECT_EQ(ads::AdSdk::Instance()->GetCurrentVideo(), nullptr);
    EXPECT_EQ(user->GetDataGameUser().tipGifts, 0);
    EXPECT_FALSE(control->uiTipGetGift->IsShow());

    Back(); // the "video opens" tip
    Tap("UIGame/mBtnHitTip");
    Tap("UITipVideoAddHints/mBtnWatch");
    EXPECT_FALSE(Placeholders().IsCovering()) << "capped";
    EXPECT_TRUE(control->uiTipVideoUnavailable->IsShow());
}

TEST_F(AdFlowTest, Flow_TheHomeVideoButtonReportsWhetherAVideoWasOffered) {
    StartWithAds("video_cap=0", R"({"vg": {"video": {"length": 0.5}}})",
                 "banner_on=1;rewardedvideo_on=1");
    Tap("UIHome/mFreeHint");
    EXPECT_EQ(Videos(), 1);
    Wait(1);
    TakeVideoGift();
    Tap("UIHome/mFreeHint"); // a cap of 0: that was the run's one video
    EXPECT_TRUE(control->uiTipVideoUnavailable->IsShow());
    std::vector<std::string> values;
    for (const device::AnalyticsRecord& record :
         dynamic_cast<device::RecordingAnalytics&>(*phone->Analytics()).Recorded())
        if (record.call == "event" && record.arguments.front() == "UmengClickToWatchVideo")
            values.push_back(record.arguments.at(1));
    EXPECT_EQ(values, (std::vector<std::string>{"True", "False"}));
}

} // namespace
} // namespace hex::flows
