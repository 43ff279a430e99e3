/*
 * Exercises the device layer on its own, with no engine behind it: the services are built over a
 * temporary folder, and lambdas, or nothing at all, take the place of the host's window, mixer,
 * web fetch and share sheet. Where an answer comes later, the test stores the completion callback
 * and calls it itself, so it controls the order of request, answer and delivery. Share results
 * pass through the device's main-thread queue and reach the callback when RunPending is called.
 * Log text is read through a LogCapture, which has to exist before the call that logs.
 */
#include "platform/device/Device.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "support/TempFolder.h"
#include "platform/engine/services/AudioDevice.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace hex::device {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::TempFolder;

// Fields not set here keep their defaults, and a test adds what it needs before building the
// Device. The settings point into the caller's folder, so the TempFolder is declared before the
// Device and destroyed after it.
DeviceSettings AndroidSim(const TempFolder& folder) {
    DeviceSettings settings;
    settings.kind = DeviceKind::AndroidSim;
    settings.dataFolder = folder.Path();
    return settings;
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and a reader
// opened next sees the full text. An existing file is cut to nothing first, which lets a test swap
// good contents for bad ones.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Device_Kind, ParsesTheCommandLineNames) {
    EXPECT_EQ(ParseDeviceKind("desktop"), DeviceKind::Desktop);
    EXPECT_EQ(ParseDeviceKind("android-sim"), DeviceKind::AndroidSim);
    // A name has to match in full: the front part of "android-sim" gives nullopt, not a nearest or
    // default kind.
    EXPECT_EQ(ParseDeviceKind("android"), std::nullopt);
    EXPECT_EQ(ParseShareResult("cancel"), ShareResult::Cancel());
    EXPECT_EQ(ParseShareResult("maybe"), std::nullopt);
}

TEST(Device_Kind, DesktopHasNoAgentsAndNoPackages) {
    TempFolder folder;
    DeviceSettings settings;
    settings.dataFolder = folder.Path();
    // Set on purpose: the empty list checked below then comes from the desktop kind and not from
    // an empty setting.
    settings.installedPackages = {"com.example.app"};
    Device device(settings, {});
    EXPECT_FALSE(device.IsAndroid());
    EXPECT_EQ(device.Analytics(), nullptr);
    EXPECT_EQ(device.OnlineConfig(), nullptr);
    EXPECT_TRUE(device.Packages().GetInstalledApplications().empty());
}

TEST(Device_Packages, SimulatedDeviceListsTheSetting) {
    TempFolder folder;
    DeviceSettings settings = AndroidSim(folder);
    settings.installedPackages = {"com.example.app", "org.hexmosaic.game"};
    Device device(settings, {});
    EXPECT_EQ(device.Packages().GetInstalledApplications(), settings.installedPackages);
}

TEST(Device_Activity, MoveTaskToBackMinimisesTheWindow) {
    TempFolder folder;
    int minimised = 0;
    Device device(AndroidSim(folder), {.minimiseWindow = [&] { ++minimised; }});
    device.CurrentActivity().MoveTaskToBack();
    EXPECT_EQ(minimised, 1);
}

TEST(Device_Analytics, RecordsEveryCallInOrderAndLogsIt) {
    TempFolder folder;
    Device device(AndroidSim(folder), {});
    LogCapture log;
    // Analytics() gives a null pointer on the desktop, so this dereference relies on the
    // AndroidSim kind.
    AnalyticsAgent& agent = *device.Analytics();
    agent.Init();
    agent.SetDebugMode(true);
    agent.StartLevel("Beginner_1");
    agent.OnEvent("Beginner_1", "startLevel");
    agent.FailLevel("Beginner_1");
    agent.OnEvent("UmengClickToWatchVideo");
    agent.OnPause();
    agent.OnResume();
    agent.FinishLevel("Beginner_2");
    // One record per call, in call order, with the arguments turned to text: the bool becomes
    // "true", and an event given one argument has a list of one entry, not a second empty one.
    const std::vector<AnalyticsRecord> expected = {
        {"init", {}},
        {"debug", {"true"}},
        {"start_level", {"Beginner_1"}},
        {"event", {"Beginner_1", "startLevel"}},
        {"fail_level", {"Beginner_1"}},
        {"event", {"UmengClickToWatchVideo"}},
        {"pause", {}},
        {"resume", {}},
        {"finish_level", {"Beginner_2"}},
    };
    // The cast to a reference throws std::bad_cast if the agent is of another type, so the test
    // fails there instead of reading a wrong object.
    EXPECT_EQ(dynamic_cast<RecordingAnalytics&>(agent).Recorded(), expected);
    EXPECT_TRUE(log.Contains("Analytics: event \"Beginner_1\" \"startLevel\""));
}

TEST(Device_OnlineConfig, ReadsTextsFromAFileAndGivesEmptyForUnknownNames) {
    TempFolder folder;
    // "rate_pop" is a number in quotes and counts as a text; "broken" is a bare 5 and does not.
    // The bad entry is skipped with a warning while its neighbours are still taken.
    WriteText(folder / "online.json",
              R"({"ad_provider":"admob=1;fb=0","rate_pop":"3","broken":5})");
    DeviceSettings settings = AndroidSim(folder);
    settings.onlineConfig = (folder / "online.json").string();
    Device device(settings, {});
    OnlineConfigAgent& agent = *device.OnlineConfig();
    // Building the device does not read the source. The data folder is new, so there are no kept
    // values either, and the name reads as empty until Refresh.
    EXPECT_EQ(agent.GetConfigParams("ad_provider"), "") << "nothing before the refresh";
    LogCapture log;
    agent.Refresh();
    EXPECT_EQ(agent.GetConfigParams("ad_provider"), "admob=1;fb=0");
    EXPECT_EQ(agent.GetConfigParams("rate_pop"), "3");
    EXPECT_EQ(agent.GetConfigParams("unknown"), "");
    EXPECT_EQ(agent.GetConfigParams("broken"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"broken\" is not a text"));
}

TEST(Device_OnlineConfig, KeepsTheLastGoodValuesForTheNextStart) {
    TempFolder folder;
    WriteText(folder / "online.json", R"({"ad_provider":"vg=1"})");
    {
        // The inner scope ends this agent before the next one is built, so "vg=1" can reach the
        // second agent only through the data folder. The null fetch function is enough because the
        // source is a file.
        SourceOnlineConfig agent((folder / "online.json").string(), nullptr, folder.Path());
        agent.Refresh();
    }
    // With the source spoiled, the value expected below cannot have been read from it again.
    WriteText(folder / "online.json", "not json");
    SourceOnlineConfig next((folder / "online.json").string(), nullptr, folder.Path());
    EXPECT_EQ(next.GetConfigParams("ad_provider"), "vg=1") << "the kept values before a refresh";
    // A failed refresh must leave the values alone; clearing them before parsing would turn "vg=1"
    // into an empty text here.
    next.Refresh();
    EXPECT_EQ(next.GetConfigParams("ad_provider"), "vg=1") << "a bad answer keeps them";
}

TEST(Device_OnlineConfig, BadSourcesLogOneErrorAndGiveNoValues) {
    TempFolder folder;
    WriteText(folder / "list.json", "[1,2]");
    WriteText(folder / "junk.json", "ad_provider=admob");
    // Beyond the 8 MiB cap, and a link to a device that never ends.
    WriteText(folder / "huge.json", "{\"a\":\"" + std::string(8 * 1024 * 1024, 'x') + "\"}");
    // Reading this link never reaches an end of file, so a reader that collects everything before
    // checking the length would hang or use up the memory.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.json");
    // In turn: no file, JSON that is not an object, text that is not JSON, a file too long, an
    // endless one, and a web address for which no fetch function is given.
    for (std::string source :
         {(folder / "missing.json").string(), (folder / "list.json").string(),
          (folder / "junk.json").string(), (folder / "huge.json").string(),
          (folder / "zero.json").string(), std::string("https://127.0.0.1/c")}) {
        SourceOnlineConfig agent(source, nullptr);
        LogCapture log;
        agent.Refresh();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Online config")) << source;
        EXPECT_EQ(agent.GetConfigParams("ad_provider"), "") << source;
    }
}

TEST(Device_OnlineConfig, WebAddressIsFetchedAndAppliedWhenItArrives) {
    std::string asked;
    // Holds the agent's completion callback, so the test can look at the agent while the request
    // is still open and then answer it.
    std::function<void(bool, std::string)> answer;
    SourceOnlineConfig agent("http://127.0.0.1:8080/config",
                             [&](const std::string& address, auto done) {
                                 asked = address;
                                 answer = std::move(done);
                             });
    agent.Refresh();
    EXPECT_EQ(asked, "http://127.0.0.1:8080/config");
    EXPECT_EQ(agent.GetConfigParams("ad_provider"), "");
    // The flag says the fetch succeeded and the text is the body. The values change inside this
    // call, with no queue to run in between.
    answer(true, R"({"ad_provider":"admob=1"})");
    EXPECT_EQ(agent.GetConfigParams("ad_provider"), "admob=1");
}

TEST(Device_Notifications, AlarmsAreRecordedAndTheSameIndexReplaces) {
    TempFolder folder;
    {
        Device device(AndroidSim(folder), {});
        device.Notifications().StartAlarm(1, "t1", "Hex Mosaic", "c1", 259200);
        device.Notifications().StartAlarm(0, "t0", "Hex Mosaic", "c0", 86400);
        // Index 1 is used a second time, so this alarm takes the place of "t1" instead of becoming
        // a third one.
        device.Notifications().StartAlarm(1, "t1b", "Hex Mosaic", "c1b", 432000);
    }
    // A later run sees the same file and keeps replacing by index.
    AlarmFile alarms(folder.Path());
    alarms.StartAlarm(0, "again", "Hex Mosaic", "again", 86400);
    // Listed by index, 0 before 1, although 1 was started first. Index 0 carries the text of the
    // later run, and index 1 still has what the earlier Device stored.
    const std::vector<Alarm> expected = {{0, "again", "Hex Mosaic", "again", 86400},
                                         {1, "t1b", "Hex Mosaic", "c1b", 432000}};
    EXPECT_EQ(alarms.Scheduled(), expected);
}

TEST(Device_Notifications, BrokenAlarmFileIsReplacedNotFatal) {
    TempFolder folder;
    WriteText(folder / AlarmFile::kFileName, "{ not a list");
    AlarmFile alarms(folder.Path());
    // The capture begins after the constructor, so the error expected below has to be logged by
    // the calls that follow. StartAlarm then writes a list that holds the new alarm alone.
    LogCapture log;
    alarms.StartAlarm(2, "t", "Hex Mosaic", "c", 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "alarms.json"));
    EXPECT_EQ(alarms.Scheduled(), (std::vector<Alarm>{{2, "t", "Hex Mosaic", "c", 10}}));
}

TEST(Device_Notifications, NumbersBeyondIntRefuseTheirAlarmOnly) {
    TempFolder folder;
    // Each of the first three entries has one bad number: 1.8e20 is too large even for 64 bits,
    // -99999999999 is below the smallest int, and 2.5 has a fraction. The fourth has the largest
    // int, 2147483647, and must be kept, so a bad entry drops itself and not the list.
    WriteText(folder / AlarmFile::kFileName,
              R"([{"index":1.8e20,"ticker":"a","title":"t","content":"c","seconds":5},)"
              R"({"index":2,"ticker":"b","title":"t","content":"c","seconds":-99999999999},)"
              R"({"index":3,"ticker":"c","title":"t","content":"c","seconds":2.5},)"
              R"({"index":4,"ticker":"d","title":"t","content":"c","seconds":2147483647}])");
    LogCapture log;
    EXPECT_EQ(AlarmFile(folder.Path()).Scheduled(),
              (std::vector<Alarm>{{4, "d", "t", "c", 2147483647}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"index\" is not a whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"seconds\" is not a whole number"));
}

TEST(Device_Share, ScriptedResultsArriveOnTheMainThreadAfterTheCall) {
    TempFolder folder;
    DeviceSettings settings = AndroidSim(folder);
    // Three results for the four shares made below: they are used in order, and once they run out
    // the last one repeats, so the fourth share also gets "network down".
    settings.shareResults = {ShareResult::Success(), ShareResult::Cancel(),
                             ShareResult::Error("network down")};
    Device device(settings, {});
    device.Share().Init();
    EXPECT_TRUE(device.Share().IsInitialized());

    std::vector<ShareResult> results;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 4; ++i) {
        device.Share().ShareLink("https://example.invalid/video", "", "",
                                 [&](const ShareResult& r) {
                                     results.push_back(r);
                                     threads.push_back(std::this_thread::get_id());
                                 });
    }
    // The answers wait in the main-thread queue. A caller can therefore finish its own work after
    // ShareLink before its callback runs.
    EXPECT_TRUE(results.empty()) << "no answer inside the call";
    // Runs the four callbacks on the calling thread, which is what the recorded thread ids are
    // compared with.
    device.MainThread().RunPending();
    const std::vector<ShareResult> expected = {ShareResult::Success(), ShareResult::Cancel(),
                                               ShareResult::Error("network down"),
                                               ShareResult::Error("network down")};
    EXPECT_EQ(results, expected);
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Device_Share, SheetAnswerBecomesTheResult) {
    TempFolder folder;
    std::function<void(bool)> pendingAnswer;
    std::string shown;
    // The share sheet is the one callback set; the rest of the host stays empty.
    DeviceHost host;
    host.presentShareSheet = [&](const std::string& address, std::function<void(bool)> answer) {
        shown = address;
        pendingAnswer = std::move(answer);
    };
    Device device(AndroidSim(folder), host);
    std::vector<ShareResult> results;
    auto record = [&](const ShareResult& r) { results.push_back(r); };

    device.Share().ShareLink("https://example.invalid/a", "", "", record);
    EXPECT_EQ(shown, "https://example.invalid/a");
    // False means cancelled and true means shared. This has to come before the second ShareLink,
    // because the host lambda overwrites pendingAnswer and the first callback would be lost.
    pendingAnswer(false);
    device.Share().ShareLink("https://example.invalid/b", "", "", record);
    pendingAnswer(true);
    device.MainThread().RunPending();
    EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::Cancel(), ShareResult::Success()}));
}

// The phone without its sheet, the desktop without a clipboard.
TEST(Device_Share, NoSheetNorClipboardGivesAnError) {
    for (const DeviceKind kind : {DeviceKind::AndroidSim, DeviceKind::Desktop}) {
        TempFolder folder;
        DeviceSettings settings = AndroidSim(folder);
        // The helper is used here for its folder; its kind is replaced by the one under test.
        settings.kind = kind;
        Device device(settings, {});
        std::vector<ShareResult> results;
        device.Share().ShareLink("https://example.invalid", "", "",
                                 [&](const ShareResult& r) { results.push_back(r); });
        device.MainThread().RunPending();
        // Fatal on purpose: results[0] must not be read when no result came.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].error.empty());
    }
}

TEST(Device_CallbackQueue, CallbacksPostedWhileRunningWaitForTheNextRun) {
    CallbackQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        // The inner callback is posted while the queue is being run. Had it run in the same pass,
        // a callback that posts itself again would keep RunPending from returning; instead runs is
        // 1 after the first pass and 2 after the second.
        queue.Post([&] { ++runs; });
    });
    queue.RunPending();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(queue.Empty());
    queue.RunPending();
    EXPECT_EQ(runs, 2);
}

TEST(Device_SoundPlayer, PlaysThePreloadedClipAndNothingWithoutIt) {
    TempFolder folder;
    // Twelve bytes that look like the start of a WAV file. The null mixer records plays, so no
    // real sound data is needed.
    WriteText(folder / "click.wav", "RIFF....WAVE");
    engine::NullAudioDevice mixer;
    Device device(AndroidSim(folder), {.audio = [&] { return &mixer; }});
    auto player = device.CreateSoundPlayer();
    LogCapture log;
    EXPECT_FALSE(player->Preload(folder / "missing.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.wav"));
    // After a failed Preload there is no clip, and Play must do nothing rather than ask the mixer
    // for one.
    player->Play();
    EXPECT_TRUE(mixer.Plays().empty());
    ASSERT_TRUE(player->Preload(folder / "click.wav"));
    player->Play();
    player->Play();
    ASSERT_EQ(mixer.Plays().size(), 2u);
    EXPECT_EQ(mixer.Plays()[1].clip, folder / "click.wav");
    EXPECT_FALSE(mixer.Plays()[1].loop);
}

TEST(Device_SoundPlayer, ANewMixerLoadsTheClipAgainAndNoMixerPlaysNothing) {
    TempFolder folder;
    WriteText(folder / "click.wav", "RIFF....WAVE");
    engine::NullAudioDevice first, second;
    engine::AudioDevice* current = &first;
    // The host hands out the mixer through a function that reads the variable at each call, so
    // changing current swaps the mixer under a player that already exists.
    Device device(AndroidSim(folder), {.audio = [&] { return current; }});
    auto player = device.CreateSoundPlayer();
    ASSERT_TRUE(player->Preload(folder / "click.wav"));
    current = &second;
    // The clip was loaded into the first mixer. The play must land on the second, which shows that
    // the player looks up the mixer again and does not hold on to the old one.
    player->Play();
    EXPECT_TRUE(first.Plays().empty());
    EXPECT_EQ(second.Plays().size(), 1u);
    // With a null mixer the next Play has to return quietly; the test passes this step by not
    // crashing.
    current = nullptr;
    player->Play();

    Device silent(AndroidSim(folder), {});
    LogCapture log;
    EXPECT_FALSE(silent.CreateSoundPlayer()->Preload(folder / "click.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound output"));
}

TEST(Device_FileWrite, ReplacesWholeAndReportsAMissingFolder) {
    TempFolder folder;
    std::string error;
    const std::string text = "new contents";
    // The span does not own the bytes, so text has to stay alive and unchanged while it is used.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    // Longer than the new text, so leftovers would show: writing over it in place would give "new
    // contentser contents".
    WriteText(folder / "f.txt", "old and longer contents");
    ASSERT_TRUE(WriteFileAtomically(folder / "f.txt", bytes, error)) << error;
    std::ifstream file(folder / "f.txt");
    std::string read;
    std::getline(file, read);
    EXPECT_EQ(read, text);
    // The missing parent folders are not created; the call fails and the error names the path.
    EXPECT_FALSE(WriteFileAtomically(folder / "no/such/f.txt", bytes, error));
    EXPECT_NE(error.find("no/such"), std::string::npos);
}

} // namespace
} // namespace hex::device
