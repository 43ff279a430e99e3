/*
 * Checks what the simulated phone does when the game opens an address. Application::OpenURL
 * accepts or refuses it, accepted ones are written to opened-urls.json at the end of the frame,
 * and a market link with an id also brings up a store sheet that pauses the game. Installing from
 * that sheet adds the package to the device's list and keeps it in the data folder. Phone ties the
 * engine, the link and the device together, and its Frame and Tap also deliver the device's queued
 * callbacks.
 */
#include "platform/device/Device.h"
#include "platform/device/EngineHost.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hex::device {
namespace {

constexpr engine::Vector2 kInstallButton{360 + 130, 640 - 110};
constexpr engine::Vector2 kBackButton{360 - 130, 640 - 110};

// Counts the pause notices the scene's components hear.
class PauseProbe : public engine::Cloneable<PauseProbe> {
public:
    // Kept in order, true for a pause and false for a resume, so a missing or doubled notice
    // shows.
    std::vector<bool> notices;

protected:
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

// With exceptions turned off, a missing or broken file gives a discarded value. Such a value is
// not empty(), so a passing empty() check also proves that the file held valid JSON.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

struct Phone {
    explicit Phone(testing::TestHost& testHost, std::vector<std::string> installed = {})
        : host(testHost), link(host.GetEngine()),
          device(Settings(host, std::move(installed)), link.Host()) {}
    static DeviceSettings Settings(testing::TestHost& host, std::vector<std::string> installed) {
        DeviceSettings settings;
        settings.kind = DeviceKind::AndroidSim;
        settings.dataFolder = host.DataFolder();
        settings.installedPackages = std::move(installed);
        return settings;
    }
    // A frame of the game's loop: the engine's step, then the device's answers.
    void Frame() {
        host.Step();
        device.MainThread().RunPending();
    }
    void Tap(engine::Vector2 at) {
        host.Tap(at);
        device.MainThread().RunPending();
    }

    // Members are built in this order: the link needs the engine, and the device needs the link's
    // callbacks. They are destroyed in reverse, so the device goes before what it calls.
    testing::TestHost& host;
    EngineHost link;
    Device device;
};

TEST(SimulatedDevice, MarketLinksOpenTheStoreSheetWhichPausesTheGame) {
    testing::TempFolder folder;
    // Back has to be tried before Install, because both passes share one folder. The other way
    // round, the stored package would already be listed in the Back pass, giving two where one is
    // expected.
    for (bool install : {false, true}) {
        SCOPED_TRACE(install);
        testing::TestHost host({.dataFolder = folder.Path()});
        Phone phone(host, {"com.given"});
        auto& probe = host.GetScene().CreateGameObject("probe").AddComponent<PauseProbe>();
        phone.Frame();
        EXPECT_TRUE(host.GetEngine().GetApplication().OpenURL(
            "market://details?id=com.maker.two&referrer=utm_source%3Dx"));
        phone.Frame();
        ASSERT_NE(host.Find("StoreSheet"), nullptr);
        // The id ends at the "&", so the referrer part does not show in the label.
        EXPECT_EQ(host.TextOf("StoreSheet/Panel/Label"), "com.maker.two");
        EXPECT_EQ(probe.notices, std::vector<bool>{true});
        phone.Tap(install ? kInstallButton : kBackButton);
        phone.Frame();
        EXPECT_EQ(host.Find("StoreSheet"), nullptr);
        EXPECT_EQ(probe.notices, (std::vector<bool>{true, false}));
        auto installed = phone.device.Packages().GetInstalledApplications();
        EXPECT_EQ(installed.size(), install ? 2u : 1u);
        EXPECT_EQ(installed.front(), "com.given");
    }
    // Installed for good: a later run without the flag still has it.
    testing::TestHost later({.dataFolder = folder.Path()});
    Phone phone(later);
    // Just the package from the sheet was stored. "com.given" came from the settings of the
    // earlier runs and is gone without them.
    EXPECT_EQ(phone.device.Packages().GetInstalledApplications(),
              std::vector<std::string>{"com.maker.two"});
}

TEST(SimulatedDevice, OpenedAddressesAreWrittenAtTheEndOfTheFrame) {
    testing::TestHost host;
    Phone phone(host);
    engine::Application& app = host.GetEngine().GetApplication();
    phone.Frame();
    EXPECT_TRUE(app.OpenURL("https://example.invalid/a?x=\"1\""));
    EXPECT_TRUE(app.OpenURL("market://details"));
    // Refused addresses return false and leave no entry, which is why four calls end in a list of
    // two.
    EXPECT_FALSE(app.OpenURL("file:///etc/hostname"));
    EXPECT_FALSE(app.OpenURL("javascript:alert(1)"));
    const auto file = host.DataFolder() / "opened-urls.json";
    EXPECT_TRUE(ReadJson(file).empty()) << "written at the end of the frame";
    phone.Frame();
    nlohmann::json opened = ReadJson(file);
    ASSERT_TRUE(opened.is_array());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["url"], "https://example.invalid/a?x=\"1\"");
    EXPECT_TRUE(opened[0]["t"].is_number());
    EXPECT_EQ(opened[1]["url"], "market://details");
    EXPECT_EQ(host.Find("StoreSheet"), nullptr); // a market link without an id shows no page

    // A later run goes on with the list; one that is no list starts afresh.
    testing::TestHost later({.dataFolder = host.DataFolder()});
    {
        Phone next(later);
        // No frame has run yet, so the old entries are kept as soon as the device is built, not
        // lost until the next write.
        EXPECT_EQ(ReadJson(file).size(), 2u);
    }
    std::ofstream(file) << "{\"not\": \"a list\"}";
    Phone broken(later);
    EXPECT_TRUE(ReadJson(file).empty());
}

} // namespace
} // namespace hex::device
