/*
 * Exercises the application service through its replaceable parts: settings are set and read back,
 * the data folder is made on disk, and addresses go through OpenURL to a launcher. Most address
 * tests install a launcher that only records or answers, so no browser starts. One test runs the
 * default launcher against a script placed first on PATH, which changes the environment of the
 * whole process until it is put back.
 */
#include "platform/engine/services/Application.h"

#include "engine/services/ServicesTestSupport.h"
#include "platform/engine/services/Log.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace hex::engine {
namespace {

using testing::TempFolder;
using testing::WriteFile;

TEST(Application, NamesAndDefaults) {
    Application app;
    EXPECT_EQ(app.PackageId(), "org.hexmosaic.game");
    EXPECT_EQ(app.ProductName(), "Hex Mosaic");
    EXPECT_EQ(app.GetPlatform(), Platform::Desktop);
    EXPECT_EQ(app.StreamingAssetsPath(), std::filesystem::path(HEX_DEFAULT_ASSETS_DIR));
    app.SetPlatform(Platform::Android);
    EXPECT_EQ(app.GetPlatform(), Platform::Android);
}

TEST(Application, DefaultDataFolderFollowsXdg) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An absolute first path wins and gets the application's folder appended; a null or relative
    // one falls back to .local/share under the home folder.
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/hexmosaic"},
        {nullptr, "/home/ann", "/home/ann/.local/share/hexmosaic"},
        {"", "/home/ann", "/home/ann/.local/share/hexmosaic"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/hexmosaic"}, // XDG: ignore relative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Application::DefaultDataFolder(c.xdgDataHome, c.home),
                  std::filesystem::path(c.expected));
    }
}

TEST(Application, DataFolderIsCreatedWhenFirstAskedFor) {
    TempFolder folder;
    Application app;
    app.SetPersistentDataPath(folder / "nested/data");
    // Setting the path touches no disk. The getter creates the folder, including the missing
    // parent "nested", so this check has to come before the first call to it.
    EXPECT_FALSE(std::filesystem::exists(folder / "nested/data"));
    EXPECT_EQ(app.PersistentDataPath(), folder / "nested/data");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "nested/data"));
}

TEST(Application, DataFolderThatCannotBeCreatedIsLogged) {
    TempFolder folder;
    // A regular file stands where a parent folder would be needed, so creating "file/data" fails
    // whatever the user's permissions are.
    WriteFile(folder / "file", "in the way");
    LogCapture log;
    Application app;
    app.SetPersistentDataPath(folder / "file/data");
    app.PersistentDataPath();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data folder"));
}

TEST(Application, OpenURLPassesAllowedAddressesAsOneArgument) {
    const char* allowed[] = {
        "http://example.org",
        "https://example.org/more?from=org.hexmosaic.game",
        "market://details?id=org.hexmosaic.game",
        "HTTPS://EXAMPLE.ORG",
        "https://example.org/?a=1&b=$(touch /tmp/x);`id`|cat", // no shell sees this
    };
    for (const char* address : allowed) {
        SCOPED_TRACE(address);
        Application app;
        std::vector<std::vector<std::string>> launched;
        // The launcher receives an argument list, not a command line. Comparing the whole list
        // shows that the address stays one element, in its original upper or lower case and with
        // its special characters intact.
        app.SetLauncher([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_TRUE(app.OpenURL(address));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", address}));
    }
}

TEST(Application, OpenURLRefusesOtherAddresses) {
    // The list mixes other schemes with text that has no scheme at all, including words that a
    // command line program would read as options.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "intent://scan/#Intent",
                             "mailto:someone@example.org",
                             "ftp://example.org",
                             "-h",
                             "--help",
                             "; rm -rf ~",
                             "example.org",
                             ""};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        LogCapture log;
        Application app;
        bool launched = false;
        // The assignment also serves as the return value, so a call would both set the flag and
        // report success; the two checks below then fail together.
        app.SetLauncher([&](const std::vector<std::string>&) { return launched = true; });
        EXPECT_FALSE(app.OpenURL(address));
        EXPECT_FALSE(launched);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    }
}

TEST(Application, OpenURLReportsALauncherFailure) {
    LogCapture log;
    Application app;
    app.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(app.OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not open"));
}

// The default launcher starts the real program found on PATH with the address untouched.
TEST(Application, DefaultLauncherSpawnsXdgOpenWithoutAShell) {
    TempFolder folder;
    std::filesystem::path script = folder / "xdg-open";
    std::filesystem::path out = folder / "argv.txt";
    // The script writes its argument count and then each argument on a line of its own. It writes
    // to a temporary name and renames it, so the output file has its full content as soon as it
    // exists and the polling loop can't read half of it.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.string() +
                          ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
    chmod(script.c_str(), 0755);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes first so that its xdg-open is found before an installed one; the old entries
    // stay because the script itself needs mv.
    setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);

    const std::string address = "https://example.org/?a=1&b=$(id) `id` 'q' \"d\"";
    Application app;
    bool opened = app.OpenURL(address);
    // PATH is restored before the assertion, since a failing ASSERT leaves the test at once and
    // later tests would inherit the changed value.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The script runs as a separate process and may finish after OpenURL has returned, so its
    // result is polled for. On a timeout the file can't be read, count stays empty and the check
    // fails.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, address);
}

TEST(Application, QuitAndMoveTaskToBack) {
    Application app;
    EXPECT_FALSE(app.QuitRequested());
    app.RequestQuit();
    EXPECT_TRUE(app.QuitRequested());

    app.MoveTaskToBack(); // no window yet: nothing happens
    int minimised = 0;
    app.SetMoveTaskToBack([&] { ++minimised; });
    app.MoveTaskToBack();
    EXPECT_EQ(minimised, 1);
}

} // namespace
} // namespace hex::engine
