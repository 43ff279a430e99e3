// Files of the data folder that are not what they should be: a FIFO, a link to a device that
// never ends. The game starts on its defaults at once, and says why.
#include "GameRun.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hex::testing {
namespace {

TEST(DataFiles, AFifoOrADeviceInTheDataFolderIsRefusedAndTheGameStarts) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0644); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/zero", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const char* name : {"online-config.json", "installed-packages.json"})
            c.make(folder / name);
        const GameRun run = RunGame("--headless --device android-sim --frames 5 --data-dir " +
                                    folder.Path().string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const char* says : {"Online config: cannot read", "Packages: cannot read"})
            EXPECT_NE(run.output.find(says), std::string::npos) << says << "\n" << run.output;
        EXPECT_NE(run.output.find("not a readable regular file"), std::string::npos);
    }
}

} // namespace
} // namespace hex::testing
