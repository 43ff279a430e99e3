/*
 * Generates one level file with one job and again with three, then compares the two results byte
 * for byte.
 */
#include "levels/Generate.h"

#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace hex::levels {
namespace {

// Binary mode keeps line ends untranslated, so the comparison sees the bytes on disk.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Generate, TheSameSeedWritesTheSameBytesOnAnyNumberOfThreads) {
    const testing::TempFolder folder;
    std::string written[2];
    for (const int jobs : {1, 3}) {
        GenerateOptions options;
        options.only = {"1_3_5"};
        options.jobs = jobs;
        options.progress = false;
        options.directory = folder / std::to_string(jobs);
        options.searched = folder / "searched";
        const GenerateSummary summary = Generate(options);
        EXPECT_EQ(summary.files, 1);
        EXPECT_EQ(summary.levels, 60);
        // One job fills slot 0, three jobs slot 1.
        written[jobs == 1 ? 0 : 1] = Read(options.directory / "1_3_5.txt");
    }
    // Without this, two unreadable files would compare equal as empty strings.
    EXPECT_FALSE(written[0].empty());
    EXPECT_EQ(written[0], written[1]);
}

} // namespace
} // namespace hex::levels
