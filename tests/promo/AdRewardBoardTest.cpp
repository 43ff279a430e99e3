/*
 * Follows the reward board's saved list of advertised apps over several starts of the game. Start
 * fills the catalogue by hand and runs the board until it is inited; Restart replaces the host but
 * keeps the data folder, so the next Start meets the list saved before. The tests compare the list
 * in memory with the stored JSON text. In the saved states, 1 is an app not yet installed, 2 an
 * installed one and 3 one whose reward was collected.
 */
#include "promo/AdRewardBoard.h"

#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "platform/engine/services/Log.h"
#include "promo/SelfAd.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace hex::promo {
namespace {

using Offers = std::vector<AdRewardSave>;

// The board over a catalogue filled by hand, on a simulated device with `installed` apps.
class AdRewardBoardTest : public ::testing::Test {
protected:
    // Needs a live host, and after Restart it must run before `board` is used again, because it
    // fetches the instance anew.
    void Start(std::vector<std::string> installed, std::vector<std::string> appIds) {
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = host->DataFolder();
        settings.installedPackages = std::move(installed);
        phone = std::make_unique<device::Device>(settings, device::DeviceHost{});
        SelfAd* catalogue = SelfAd::Instance();
        for (const std::string& id : appIds) {
            auto app = std::make_shared<SelfAdUnitData>();
            app->id = id;
            app->title = "Title " + id;
            app->desc = "About " + id;
            app->url = "market://details?id=" + id;
            app->reward = 5;
            catalogue->selfAdUnitList.push_back(app);
        }
        // Set by hand in place of a real catalogue load, and before InitAds, which starts nothing
        // while this is false.
        catalogue->inited = true;
        board = AdRewardBoard::Instance();
        board->InitAds();
        // The frames grow with the catalogue: three apps get 3 * 6 + 4 = 22 steps to finish
        // starting.
        host->Step(appIds.size() * 6 + 4);
        ASSERT_TRUE(board->inited);
    }
    // Shortens each offer to "id:state", so one comparison covers order, ids and states.
    std::vector<std::string> Ids(const Offers& offers) {
        std::vector<std::string> ids;
        for (const AdRewardSave& offer : offers)
            ids.push_back(offer.appId + ":" + std::to_string(offer.state));
        return ids;
    }
    std::string Stored() { return data::GameSaveData::Instance()->GetData("AdRewardSave"); }
    void Restart() {
        // The device goes before the host it was set up on, and the old host before the new one is
        // built: assigning directly would have both alive on the same folder for a moment.
        phone.reset();
        host.reset();
        host = std::make_unique<hex::testing::TestHost>(
            hex::testing::TestHost::Options{.dataFolder = folder.Path()});
    }

    // Declared first and so destroyed last, after the phone and the host that use its path.
    hex::testing::TempFolder folder;
    std::unique_ptr<hex::testing::TestHost> host = std::make_unique<hex::testing::TestHost>(
        hex::testing::TestHost::Options{.dataFolder = folder.Path()});
    std::unique_ptr<device::Device> phone;
    AdRewardBoard* board = nullptr;
};

TEST_F(AdRewardBoardTest, FirstRunFollowsTheCatalogueAndNewAppsComeFirstLater) {
    Start({"com.b"}, {"com.a", "com.b"});
    EXPECT_EQ(Ids(*board->adRewardSave), (std::vector<std::string>{"com.a:1", "com.b:2"}));
    // Refers into the board's own list, so it is read only before Restart.
    const AdRewardSave& first = board->adRewardSave->front();
    EXPECT_EQ(first.url, "market://details?id=com.a&utm_source=org.hexmosaic.game&utm_campaign=more");
    EXPECT_EQ(first.version, "1.0");
    EXPECT_EQ(Stored().rfind(R"([{"appId":"com.a","state":1,"version":"1.0","title":"Title com.a",)"
                             R"("desc":"About com.a","url":"market://)",
                             0),
              0u);

    // Moves com.b from 2 to 3, which the second start must find in the store, as nothing is
    // installed then.
    board->SetRewardGot("com.b");
    Restart();
    Start({}, {"com.a", "com.b", "com.c"});
    // com.b stays collected although it is no longer installed: states only move forward.
    EXPECT_EQ(Ids(*board->adRewardSave),
              (std::vector<std::string>{"com.c:1", "com.a:1", "com.b:3"}));
    EXPECT_EQ(Ids(board->GetAdRewardList()), (std::vector<std::string>{"com.c:1", "com.a:1"}));
}

TEST_F(AdRewardBoardTest, InstalledAppsMoveToInstalledAtStart) {
    Start({}, {"com.a", "com.b"});
    Restart();
    Start({"com.a"}, {"com.a", "com.b"});
    EXPECT_EQ(Ids(*board->adRewardSave), (std::vector<std::string>{"com.a:2", "com.b:1"}));
    // The list is left in the store as the board last saved it.
    EXPECT_NE(Stored().find(R"("appId":"com.a","state":2)"), std::string::npos);
}

TEST_F(AdRewardBoardTest, AnUnreadableListIsKeptAsideAndRebuilt) {
    const std::string broken = R"([{"appId":"com.a","state":3,)"; // cut short
    data::GameSaveData::Instance();
    // Written straight to the preferences, so the cut text reaches the board exactly as it stands.
    host->GetEngine().GetPrefs().Set("AdRewardSave", broken);
    // Has to exist before Start, since the error is logged while the board loads.
    engine::LogCapture log;
    Start({}, {"com.a"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdRewardBoard load data exp: "));
    EXPECT_EQ(data::GameSaveData::Instance()->GetData("AdRewardSave.broken"), broken);
    // The 3 in the damaged text is not recovered: com.a is built anew from the catalogue and
    // begins at 1.
    EXPECT_EQ(Ids(*board->adRewardSave), (std::vector<std::string>{"com.a:1"}));
}

TEST_F(AdRewardBoardTest, ListIsEmptyUntilBothAreInitedAndIconsArriveByEvent) {
    board = AdRewardBoard::Instance();
    EXPECT_TRUE(board->GetAdRewardList().empty());
    board->InitAds(); // the catalogue is not inited: nothing starts
    host->Step(5);
    EXPECT_FALSE(board->inited);
    // Calls InitAds again, so the earlier call without a catalogue must not block a later start.
    Start({}, {"com.a"});
    SelfAdIconData icon;
    icon.id = "com.a";
    icon.iconUrl = "/data/abc";
    // No step follows: the board has to match the id, set the icon and save the list during the
    // broadcast itself.
    host->GetEngine().GetEvents().Broadcast(SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, icon);
    EXPECT_EQ(board->adRewardSave->front().icon, "/data/abc");
    EXPECT_NE(Stored().find(R"("icon":"/data/abc")"), std::string::npos);
}

} // namespace
} // namespace hex::promo
