/*
 * Checks how Singleton finds, creates and retires its one instance per type inside a scene.
 * Instance() uses a component already in the scene, or else creates one on an object of its own;
 * once that instance has been destroyed it returns null until a new engine run begins. Service
 * records what happens during creation, while Other has no creation step and can be placed by
 * hand. Object counts taken before a call show whether it created anything.
 */
#include "data/Singleton.h"

#include "data/DataSetting.h"
#include "data/DataTestFixture.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct Service : Singleton<Service> {
    // Raised on each Awake, so a value of 1 proves a fresh object that was set up exactly once.
    int awakes = 0;
    Service* selfFromAwake = nullptr;

protected:
    void Awake() override {
        ++awakes;
        // The creation step may reach its own type again: the lock is re-entrant.
        selfFromAwake = Instance();
    }
};

// Without a creation step of its own, so tests decide when it is first looked for.
struct Other : Singleton<Other> {};

// Compared with the logged text character for character, so spacing and spelling must stay as they
// are.
constexpr const char* kDuplicate = "[Singleton] Something went really wrong  - there should never "
                                   "be more than 1 singleton! Reopenning the scene might fix it.";

using SingletonTest = DataTest;

TEST_F(SingletonTest, CreatedOnItsOwnObjectOnFirstUse) {
    LogCapture log;
    int before = GetScene().ObjectCount();
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetGameObject().GetName(), "(singleton) Service");
    EXPECT_EQ(service->awakes, 1);
    EXPECT_EQ(service->selfFromAwake, service);
    EXPECT_EQ(Service::Instance(), service);
    // Just one object more, although Instance() ran three times: twice from here and once from
    // inside Awake.
    EXPECT_EQ(GetScene().ObjectCount(), before + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "An instance of Service is needed in the scene, so "
                                             "'(singleton) Service' was created"));
}

TEST_F(SingletonTest, FoundInTheSceneWhenPresent) {
    engine::GameObject& object = GetScene().CreateGameObject("Others");
    Other& placed = object.AddComponent<Other>();
    // Starts after the component is placed, so it records only what the look-up logs.
    LogCapture log;
    EXPECT_EQ(Other::Instance(), &placed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Others"));
    EXPECT_EQ(GetScene().Find("(singleton) Other"), nullptr);
}

TEST_F(SingletonTest, DuplicatesAreReportedAndOneIsUsed) {
    Other& first = GetScene().CreateGameObject("A").AddComponent<Other>();
    Other& second = GetScene().CreateGameObject("B").AddComponent<Other>();
    int before = GetScene().ObjectCount();
    LogCapture log;
    Other* used = Other::Instance();
    // Which of the two is chosen is left open; the test only requires that it is one of them and
    // that no third is made.
    EXPECT_TRUE(used == &first || used == &second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, kDuplicate));
    EXPECT_EQ(GetScene().ObjectCount(), before);
}

TEST_F(SingletonTest, SurvivesASceneChange) {
    Service* service = Service::Instance();
    GetScene().CreateGameObject("Level stuff");
    // Clearing removes the ordinary object but keeps the singleton's, so pointers to the service
    // stay valid across the change.
    GetScene().Clear();
    EXPECT_EQ(GetScene().Find("Level stuff"), nullptr);
    EXPECT_EQ(Service::Instance(), service);
    EXPECT_NE(GetScene().Find("(singleton) Service"), nullptr);
}

TEST_F(SingletonTest, AfterDestructionGivesNullAndCreatesNothing) {
    Service* service = Service::Instance();
    Other* other = Other::Instance();
    GetScene().Destroy(*service);
    // Runs a frame after Destroy, before the object count is taken and the look-ups are made.
    host->Step();
    int before = GetScene().ObjectCount();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(GetScene().ObjectCount(), before);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "[Singleton] Instance 'Service' already destroyed on application quit. "
                           "Won't create again - returning null."));
    // Each type has its own flag.
    EXPECT_EQ(Other::Instance(), other);
}

TEST_F(SingletonTest, ANewRunStartsAfresh) {
    Service::Instance();
    Restart();
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->awakes, 1);
}

// The null before Restart shows that the flag was really set, so the later instance proves it was
// cleared. Comparing run ids ties that instance to the new engine.
TEST_F(SingletonTest, ANewEngineStartsWithTheQuittingFlagClear) {
    GetScene().Destroy(*Service::Instance());
    host->Step();
    EXPECT_EQ(Service::Instance(), nullptr);
    Restart();
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetEngine().RunId(), GetEngine().RunId());
}

// As other suites use them: one plain test host after another, no fixture.
TEST(Singleton_TestHosts, EachHostGetsServicesOfItsOwn) {
    for (int run = 0; run < 3; ++run) {
        // Destroyed at the end of each pass, so the next pass begins with a new engine and folder.
        testing::TestHost host;
        DataSetting* settings = DataSetting::Instance();
        ASSERT_NE(settings, nullptr) << run;
        EXPECT_EQ(&settings->GetEngine(), &host.GetEngine());
        EXPECT_TRUE(settings->GetGameSound()) << "a fresh folder each time";
        // Leaves a non-default value behind on purpose: if anything leaked between hosts, the next
        // pass would find the sound off.
        settings->SetGameSound(false);
        EXPECT_EQ(host.GetEngine().GetPrefs().Get("DataSettingSave"),
                  R"({"sound":false,"music":true})");
    }
}

} // namespace
} // namespace hex::data
