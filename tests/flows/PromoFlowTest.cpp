// The promotion as a player meets it on a simulated phone: a real catalogue from a local
// server, real presses, the store sheet, restarts over one data folder.
#include "ads/AdBase.h"
#include "ads/AdConfig.h"
#include "data/DataGameUser.h"
#include "data/GameSaveData.h"
#include "flows/PromoScene.h"
#include "platform/device/SimAdNetworks.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "promo/SelfAdInterstitial.h"
#include "promo/UIMoreListItem.h"
#include "rewards/UITipGetGift.h"
#include "support/KilledRun.h"
#include "ui/UIHome.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace hex::promo {
namespace {

using testing::MakerServer;
using testing::PromoScene;

// Two apps are present in either case, with rewards 5 and 2 that the tests count with. The third
// joins on request, to play an app that is promoted between two runs.
std::string Catalogue(bool withClimb) {
    std::string apps =
        R"({"portrait_pic":["promo_jewel.png"],"url":"market://details?id=com.maker.jewel",
            "priority":1,"id":"com.maker.jewel","title":"Jewel Drop",
            "desc":"Match three, free to play","reward":5},
           {"portrait_pic":["promo_ocean.png,3"],"url":"market://details?id=com.maker.ocean",
            "priority":3,"id":"com.maker.ocean","title":"Word Ocean",
            "desc":"Find the words under the sea","reward":2})";
    if (withClimb) {
        // The text starts with a comma because it continues the array of apps. The new app stands
        // last here, yet the list is expected to show it first, so the order on screen cannot
        // simply be the order of the catalogue.
        apps += R"(,{"portrait_pic":["promo_climb.jpg"],"url":"market://details?id=com.maker.climb",
                    "priority":1,"id":"com.maker.climb","title":"Tower Climb",
                    "desc":"How high can you go?","reward":3})";
    }
    return R"({"show":"true","icon":["icon_jewel.png,1,com.maker.jewel",
               "icon_ocean.png,1,com.maker.ocean","icon_climb.png,1,com.maker.climb"],
               "app":[)" +
           apps + "]}";
}

// Reads back the record of store links that the simulated phone keeps in its data folder. With
// exceptions turned off, text that does not parse yields a discarded value instead of throwing.
nlohmann::json OpenedUrls(const std::filesystem::path& folder) {
    std::ifstream file(folder / "opened-urls.json");
    return nlohmann::json::parse(file, nullptr, false);
}

// Skips handles whose row no longer exists, so a collected offer drops out of the result even if
// its handle is still in the list.
std::vector<std::string> RowTitles(UIMore& more) {
    std::vector<std::string> titles;
    for (const auto& handle : more.moreItemList)
        if (UIMoreListItem* row = handle.Get())
            titles.push_back(row->mTitle.Get()->text);
    return titles;
}

// An index past the end throws. The row behind the handle must still exist, so call this while the
// list is filled and not after its offer was collected.
UIMoreListItem& Row(UIMore& more, std::size_t index) {
    return *more.moreItemList.at(index).Get();
}

int Hints() {
    return data::DataGameUser::Instance()->dataGameUserSave.tipGifts;
}

TEST(PromoFlow, ListStoreInstallCollectAndRestart) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    {
        PromoScene scene(folder.Path(), server);
        ASSERT_TRUE(scene.StartPromotion());
        // Set before the list opens, because the rows write their labels from it: reward 5 at rate
        // 2 reads +10.
        scene.more->rewardRate = 2;
        ads::AdSdk::Instance()->ShowMore();
        scene.Frame(30);
        ASSERT_TRUE(scene.more->IsShow());
        EXPECT_EQ(RowTitles(*scene.more), (std::vector<std::string>{"Jewel Drop", "Word Ocean"}));
        UIMoreListItem& jewel = Row(*scene.more, 0);
        EXPECT_EQ(jewel.mRewardDownload.Get()->text, "+10");
        EXPECT_EQ(jewel.mRewardColect.Get()->text, "+10");
        EXPECT_TRUE(jewel.mBtnDownload.Get()->ActiveSelf());
        EXPECT_FALSE(jewel.mBtnCollect.Get()->ActiveSelf());

        // "download" opens the store page; the game pauses under it and the row refreshes
        // when it comes back.
        scene.Tap(*jewel.mBtn.Get());
        scene.Frame();
        ASSERT_NE(scene.Host().Find("StoreSheet"), nullptr);
        EXPECT_EQ(scene.Host().TextOf("StoreSheet/Panel/Label"), "com.maker.jewel");
        scene.Tap("StoreSheet/Panel/Install");
        scene.Frame(2);
        EXPECT_EQ(scene.Host().Find("StoreSheet"), nullptr);
        // The refresh on return has seen the install: the row now offers to collect.
        EXPECT_TRUE(jewel.mBtnCollect.Get()->ActiveSelf());
        nlohmann::json opened = OpenedUrls(folder.Path());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]["url"], "market://details?id=com.maker.jewel&utm_source="
                                    "org.hexmosaic.game&utm_campaign=more");

        // "collect": the gift pop-up pays reward x rate, and the row is gone for good.
        int before = Hints();
        scene.Tap(*jewel.mBtn.Get());
        scene.Frame(40);
        rewards::UITipGetGift* gift = scene.control->uiTipGetGift.Get();
        ASSERT_TRUE(gift && gift->IsShow());
        EXPECT_EQ(gift->mTipsNum.Get()->text, "+10");
        EXPECT_EQ(gift->mTipsDesc.Get()->text, "Congratulations!\nGet a gift!");
        scene.Tap(*gift->mBtnOK.Get());
        scene.Frame(40);
        EXPECT_EQ(Hints(), before + 10);
        EXPECT_EQ(RowTitles(*scene.more), std::vector<std::string>{"Word Ocean"});
        // The cast relies on the simulated device handing out the recording kind of analytics.
        auto& analytics = static_cast<device::RecordingAnalytics&>(*scene.device.Analytics());
        std::vector<device::AnalyticsRecord> events;
        // Other recorded calls are left out. The exact comparison then demands one event for the
        // download and one for the gift, in that order.
        for (const device::AnalyticsRecord& record : analytics.Recorded())
            if (record.call == "event")
                events.push_back(record);
        EXPECT_EQ(events, (std::vector<device::AnalyticsRecord>{
                              {"event", {"UmengMorePlayNowEvent", "com.maker.jewel"}},
                              {"event", {"UmengMoreGetGiftEvent", "com.maker.jewel"}}}));
        scene.Tap("Canvas/UIMore/BtnClose");
        scene.Frame(40);
        EXPECT_FALSE(scene.more->IsShow());
    }
    // The next run: the collected offer stays collected, and a newly promoted app is first.
    server.SetConfiguration(Catalogue(true));
    // The first scene has ended with its block, so this one starts from what was saved in the
    // shared folder.
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    // Jewel Drop is the one offer collected in the first run, so a collected state at index 1 must
    // be its record, read back from the folder.
    EXPECT_EQ(AdRewardBoard::Instance()->adRewardSave->at(1).state,
              AdRewardSave::APP_STATE_REWARED);
    ads::AdSdk::Instance()->ShowMore();
    scene.Frame(30);
    EXPECT_EQ(RowTitles(*scene.more), (std::vector<std::string>{"Tower Climb", "Word Ocean"}));
}

// A run killed while the install reward's gift is open has paid it and marked it collected;
// the next run does not pay it again.
TEST(PromoFlow, AnInstallRewardIsPaidOnceWhenTheRunEndsWithItsGiftOpen) {
    hex::testing::TempFolder folder;
    // Takes the copy of the data folder, from which the second run starts.
    hex::testing::TempFolder killed;
    MakerServer server(Catalogue(false));
    int before = 0;
    {
        PromoScene scene(folder.Path(), server);
        ASSERT_TRUE(scene.StartPromotion());
        ads::AdSdk::Instance()->ShowMore();
        scene.Frame(30);
        UIMoreListItem& jewel = Row(*scene.more, 0);
        scene.Tap(*jewel.mBtn.Get());
        scene.Frame();
        scene.Tap("StoreSheet/Panel/Install");
        scene.Frame(2);
        before = Hints();
        // Collects at the rate the scene came with, so the gift is the plain reward of 5.
        scene.Tap(*jewel.mBtn.Get());
        scene.Frame(40);
        ASSERT_TRUE(scene.control->uiTipGetGift.Get()->IsShow());
        // A second press while the gift is open, and OK is never pressed: the 5 hints must already
        // be there, and only once.
        scene.Tap(*jewel.mBtn.Get());
        scene.Frame(2);
        EXPECT_EQ(Hints(), before + 5);
        // Copied while the first scene is still alive, so whatever it saves on its way out cannot
        // reach the second run.
        hex::testing::CopyAsKilled(folder.Path(), killed.Path());
    }
    PromoScene scene(killed.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    EXPECT_EQ(Hints(), before + 5);
    // Searched by app id, so the check does not depend on the position of the offer in the saved
    // list.
    for (const AdRewardSave& offer : *AdRewardBoard::Instance()->adRewardSave) {
        if (offer.appId == "com.maker.jewel") {
            EXPECT_EQ(offer.state, AdRewardSave::APP_STATE_REWARED);
        }
    }
    ads::AdSdk::Instance()->ShowMore();
    scene.Frame(30);
    EXPECT_EQ(RowTitles(*scene.more), std::vector<std::string>{"Word Ocean"});
}

// A banner network that is always loaded and counts its shows.
class LoadedBanner : public ads::AdBase {
public:
    std::string ToString() const override { return "admob"; }
    bool IsBannerLoaded() override { return true; }
    void ShowBanner() override { ++shows; }
    // Tells a request that the sdk turned down from one that reached the network.
    int shows = 0;
};

TEST(PromoFlow, ARateOfZeroPaysOnceAndClosingTheListBringsTheBannerBack) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    ads::AdSdk& sdk = *ads::AdSdk::Instance();
    ASSERT_NE(sdk.adConfg, nullptr);
    // The banner is switched on by hand, so that only the open list can hold it back below.
    sdk.adConfg->showBanner = true;
    auto made = std::make_unique<LoadedBanner>();
    made->priorityBanner = 10;
    // The reference is taken before the pointer moves into adList. The move hands over ownership
    // but leaves the object at its address, so the counter can still be read.
    LoadedBanner& banner = *made;
    sdk.adList.push_back(std::move(made));

    // A rate of 0 must not make the reward vanish: it is replaced by 1, both in the field and in
    // the label, which reads +5 and not +0.
    scene.more->rewardRate = 0;
    sdk.ShowMore();
    scene.Frame(30);
    ASSERT_TRUE(scene.more->IsShow());
    EXPECT_EQ(Row(*scene.more, 0).mRewardDownload.Get()->text, "+5");
    EXPECT_EQ(scene.more->rewardRate, 1);
    EXPECT_TRUE(sdk.IsShowingMoreDialog());
    sdk.ShowBanner();
    EXPECT_EQ(banner.shows, 0) << "no banner over the list";

    scene.Tap("Canvas/UIMore/BtnClose");
    scene.Frame(40);
    EXPECT_FALSE(scene.more->IsShow());
    EXPECT_FALSE(sdk.IsShowingMoreDialog());
    // The test has not asked again since the refused request, so this one show comes from closing
    // the list.
    EXPECT_EQ(banner.shows, 1);
    EXPECT_EQ(sdk.currentBanner, &banner);
}

// A system sheet takes the back key: the list under it stays open.
TEST(PromoFlow, BackOnTheStoreSheetClosesOnlyTheSheet) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    ads::AdSdk::Instance()->ShowMore();
    scene.Frame(30);
    scene.Tap(*Row(*scene.more, 0).mBtn.Get());
    scene.Frame();
    ASSERT_NE(scene.Host().Find("StoreSheet"), nullptr);
    // The first back goes to the sheet, which lies on top. The 40 frames after it would give the
    // list time to close as well, had it received the key too.
    scene.Host().PressBack();
    scene.Frame(40);
    EXPECT_EQ(scene.Host().Find("StoreSheet"), nullptr);
    EXPECT_TRUE(scene.more->IsShow());
    scene.Host().PressBack();
    scene.Frame(40);
    EXPECT_FALSE(scene.more->IsShow()) << "the next back reaches the list";
}

TEST(PromoFlow, PausingTwiceThenDownloadOpensTheStoreOnce) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    ads::AdSdk::Instance()->ShowMore();
    scene.Frame(30);
    // The rows refresh when the game comes back from a pause. If a refresh added another press
    // handler, the single tap below would open the store more than once.
    for (int i = 0; i < 2; ++i) {
        scene.Host().GetEngine().SetApplicationPaused(true);
        scene.Host().GetEngine().SetApplicationPaused(false);
    }
    scene.Tap(*Row(*scene.more, 1).mBtn.Get());
    scene.Frame(2);
    EXPECT_EQ(OpenedUrls(folder.Path()).size(), 1u);
}

TEST(PromoFlow, GiftIconShowsTheAppsInterstitialAndItsPictureOpensTheLink) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    scene.Frame();
    ASSERT_TRUE(scene.gift->hasShow);
    ASSERT_TRUE(scene.gift->uiGiftGo.Get()->ActiveSelf());

    scene.Tap(*scene.gift->uiGiftGo.Get());
    auto* interstitial = scene.Host().GetScene().FindObjectOfType<SelfAdInterstitial>();
    ASSERT_NE(interstitial, nullptr);
    scene.Frame(30);
    ASSERT_TRUE(interstitial->IsShow());
    ASSERT_TRUE(interstitial->uiAdImage.Get()->GetGameObject().ActiveSelf());
    const engine::Sprite* tag = interstitial->uiAdTag.Get()->sprite;
    ASSERT_NE(tag, nullptr);
    // Only the folder and the start of the name are checked, so any of the tag pictures will do.
    EXPECT_TRUE(tag->path.find("/Ads/ad_tip_") != std::string::npos) << tag->path;

    scene.Tap(interstitial->uiAdImage.Get()->GetGameObject());
    scene.Frame();
    nlohmann::json opened = OpenedUrls(folder.Path());
    ASSERT_EQ(opened.size(), 1u);
    const std::string url = opened[0]["url"];
    // Which of the two apps is picked is left open, so the link is checked by its beginning, its
    // middle and its two possible endings.
    EXPECT_TRUE(url.starts_with("market://details?id=com.maker."));
    // The referrer travels as one parameter, so its own separators are encoded: %3D for the equals
    // sign, %26 for the ampersand and, further on, %2C for the comma before the icon's name.
    EXPECT_NE(url.find("&referrer=utm_source%3Dorg.hexmosaic.game%26utm_campaign%3Dpromo_"),
              std::string::npos)
        << url;
    EXPECT_TRUE(url.ends_with("%2Cicon_jewel.png") || url.ends_with("%2Cicon_ocean.png")) << url;
    scene.Tap("StoreSheet/Panel/Back");
    scene.Frame();
    EXPECT_TRUE(interstitial->IsShow()); // pressing the picture leaves it open
    scene.Host().PressBack();
    scene.Frame(40);
    EXPECT_FALSE(interstitial->IsShow());
}

TEST(PromoFlow, EachPressOfTheGiftIconRotatesToAnotherPick) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    scene.Frame();
    // A set ignores order and repeats. Twelve presses must bring up both apps and nothing else,
    // but they need not strictly alternate.
    std::set<std::string> shownApps;
    for (int press = 0; press < 12; ++press) {
        scene.Tap(*scene.gift->uiGiftGo.Get());
        scene.Frame(5);
        auto* interstitial = scene.Host().GetScene().FindObjectOfType<SelfAdInterstitial>(true);
        ASSERT_NE(interstitial, nullptr);
        ASSERT_TRUE(interstitial->adUnit);
        shownApps.insert(interstitial->adUnit->assetName);
        EXPECT_TRUE(scene.gift->hasShow);
        // Closed directly, since an interstitial left open would be in the way of the next press
        // on the icon.
        interstitial->Close(false, false, nullptr);
        scene.Frame();
    }
    EXPECT_EQ(shownApps, (std::set<std::string>{"promo_jewel.png", "promo_ocean.png"}));
}

TEST(PromoFlow, BackOnHomeOpensTheQuitPromotionCancelStaysExitMovesToBack) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    scene.Frame(60);
    struct Case {
        const char* button;
        bool movedToBack;
    };
    // Cancel comes first and exit second. Home is still showing after either, so the same steps
    // can run twice in one scene.
    for (const Case& c : {Case{"Canvas/SelfAdQuitDialog/uiChild/Cancel", false},
                          Case{"Canvas/SelfAdQuitDialog/uiChild/uiExitBtn", true}}) {
        SCOPED_TRACE(c.button);
        // A new capture for each round, so a line logged in the first cannot satisfy the checks of
        // the second.
        engine::LogCapture log;
        scene.Host().PressBack();
        scene.Frame(40);
        ASSERT_TRUE(scene.quit->IsShow());
        EXPECT_EQ(ads::AdSdk::Instance()->currentBanner, nullptr); // no banner over the dialog
        ASSERT_TRUE(scene.quit->PictureShown());
        scene.Tap(c.button);
        scene.Frame(40);
        EXPECT_FALSE(scene.quit->IsShow());
        EXPECT_TRUE(
            log.Contains("ShowBanner; quit dialog showing")); // the banner is asked for again
        // Compares in both directions: the exit button must log the move to the back, and Cancel
        // must not.
        EXPECT_EQ(log.Contains("moveTaskToBack"), c.movedToBack);
        EXPECT_TRUE(scene.control->uihome.Get()->IsShow());
    }
}

TEST(PromoFlow, APictureThatDoesNotDecodeClosesTheInterstitialAndEmptiesTheQuitPicture) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    PromoScene scene(folder.Path(), server);
    ASSERT_TRUE(scene.StartPromotion());
    std::optional<SelfAdUnit> unit = SelfAd::Instance()->GetAvaiableAd("interstitial", true);
    ASSERT_TRUE(unit);
    // Overwrites the stored picture with the PNG signature followed by junk, so the file begins
    // like a picture but cannot be decoded. The temporary stream closes at the end of the
    // statement, which puts the bytes on disk before the interstitial reads them.
    std::ofstream(unit->texutre, std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\n broken";
    engine::LogCapture log;
    ASSERT_NE(scene.Own(), nullptr);
    scene.Own()->ShowInterstitial(unit);
    scene.Frame(10);
    auto* interstitial = scene.Host().GetScene().FindObjectOfType<SelfAdInterstitial>(true);
    EXPECT_FALSE(interstitial->IsShow());
    EXPECT_TRUE(log.Contains("own: interstitial_closed"));
    EXPECT_FALSE(std::filesystem::exists(unit->texutre)); // fetched again by a later run

    // The quit dialog gets the same unit, whose picture file has been deleted by now. Unlike the
    // interstitial it still opens, only without a picture.
    scene.quit->SetAd(*unit);
    scene.quit->ShowQuitDialog(nullptr);
    scene.Frame(30);
    EXPECT_FALSE(scene.quit->PictureShown());
    EXPECT_FALSE(scene.quit->uiAdImage.Get()->GetGameObject().ActiveSelf());
    // Called directly because the hidden picture cannot be tapped. Without a picture, a click must
    // not open the link.
    scene.quit->OnAdClick();
    scene.Frame();
    EXPECT_TRUE(OpenedUrls(folder.Path()).empty());
}

// A banner network that reloads what it hid would put its banner over the quit promotion.
TEST(PromoFlow, NoBannerWhileTheQuitPromotionIsOpen) {
    hex::testing::TempFolder folder;
    MakerServer server(Catalogue(false));
    // Starts from the parameters of the own promotion and adds a second network with a banner, so
    // the quit dialog still has something to promote.
    nlohmann::json params = nlohmann::json::parse(server.OwnPromotionParams());
    params["ad_provider"] = "fb=1;own=1";
    params["ad_opts"] = "banner_on=1";
    params["banner_opts"] = "fb_b=10";
    params["fb_ids"] = "fb_b=flow-banner";
    PromoScene scene(folder.Path(), server, {}, params.dump());
    ASSERT_TRUE(scene.StartPromotion());
    // Waits until the banner is really on screen; otherwise its absence under the dialog would
    // prove nothing.
    ASSERT_TRUE(scene.FrameUntil(
        [&] { return scene.device.AdNetworksNow()->Placeholders().IsBannerShown("fb"); }));
    scene.Host().PressBack();
    scene.Frame(40);
    ASSERT_TRUE(scene.quit->IsShow());
    EXPECT_TRUE(ads::AdSdk::Instance()->IsShowingQuitDialog());
    scene.Frame(120); // the hidden banner has loaded again
    // Having loaded again is no reason to show: the banner stays away for as long as the dialog is
    // open.
    EXPECT_FALSE(scene.device.AdNetworksNow()->Placeholders().IsBannerShown("fb"));

    scene.Tap("Canvas/SelfAdQuitDialog/uiChild/Cancel");
    ASSERT_TRUE(scene.FrameUntil([&] {
        return scene.device.AdNetworksNow()->Placeholders().IsBannerShown("fb");
    })) << "the banner is back once the dialog has closed";
}

} // namespace
} // namespace hex::promo
