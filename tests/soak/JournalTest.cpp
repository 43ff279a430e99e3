/*
 * Replays hand-written lines through Journal::Apply and checks the sets and counters they leave,
 * then sends a frame histogram through its text form and back. The last test lets a real PrefStore
 * write its log in a temporary folder and cuts a copy of it, which gives a write broken off half
 * way without killing a process.
 */
#include "soak/Journal.h"

#include "platform/engine/services/PrefStore.h"
#include "soak/Killer.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hex::soak {
namespace {

Journal Replay(std::initializer_list<const char*> lines) {
    Journal journal;
    for (const char* line : lines)
        EXPECT_TRUE(journal.Apply(line)) << line;
    return journal;
}

TEST(SoakJournal, AWinIsPendingUntilItsRecordOrItsLoss) {
    // The rotate win was on the board but not acknowledged, so its loss goes to lostBeforeResult
    // and leaves lost empty.
    const Journal journal = Replay(
        {"day 3", "won n 1 4", "ack n 1 4", "won n 1 5", "won r 2 1", "start", "lostwin r 2 1"});
    EXPECT_EQ(journal.acked, (std::set<LevelKey>{{'n', 1, 4}}));
    EXPECT_EQ(journal.pending, (std::set<LevelKey>{{'n', 1, 5}}));
    EXPECT_EQ(journal.lostBeforeResult, (std::vector<LevelKey>{{'r', 2, 1}}));
    EXPECT_TRUE(journal.lost.empty());
    EXPECT_EQ(journal.levelsToday, 1);
}

TEST(SoakJournal, TheDayCountsOnlyItsOwnLevelsAndTheClockDayIsKept) {
    // Day 1 counts two levels, day 2 starts from zero and counts only r 1 1; goto 3 moves clockDay
    // and leaves day at 2.
    const Journal journal = Replay({"day 1", "ack n 1 1", "ack n 1 2", "ack d 26 1", "goto 2",
                                    "day 2", "ack r 1 1", "goto 3"});
    EXPECT_EQ(journal.day, 2);
    EXPECT_EQ(journal.clockDay, 3);
    EXPECT_EQ(journal.levelsToday, 1) << "daily levels are not part of the day's quota";
    EXPECT_TRUE(journal.dailyToday.empty()) << "day 1's daily win is not day 2's";
}

TEST(SoakJournal, BadLinesAreRefusedAndChangeNothing) {
    Journal journal;
    for (const char* line : {"", "won n 1", "ack", "wallet 5", "unlock 2 0 0", "frobnicate"})
        EXPECT_FALSE(journal.Apply(line)) << line;
    EXPECT_TRUE(journal.acked.empty());
    EXPECT_FALSE(journal.wallet);
}

TEST(SoakJournal, FrameHistogramQuantilesSurviveTheText) {
    FrameHistogram histogram;
    // The median falls among the 99 frames of 100; a share of 0.995 is past them and reaches the
    // single slow one.
    for (int i = 0; i < 99; ++i)
        histogram.Add(100);
    histogram.Add(5000);
    const FrameHistogram read = FrameHistogram::Decode(histogram.Encode());
    EXPECT_EQ(read.Total(), 100u);
    EXPECT_NEAR(read.Quantile(0.5), 100, 10);
    EXPECT_NEAR(read.Quantile(0.995), 5000, 500);
}

TEST(SoakWal, ACommittedLogHasNothingAfterItsLastCommitAndACutOneHas) {
    testing::TempFolder folder;
    {
        engine::PrefStore store(folder.Path());
        ASSERT_TRUE(store.Set("a", std::string(3000, 'x')));
        ASSERT_TRUE(store.Set("b", "y"));
    }
    const auto wal = folder.Path() / "copy-wal";
    // The store checkpoints on close; write a log again and copy it while it is open.
    engine::PrefStore store(folder.Path());
    // The value is long so that its write takes several frames: once the last is cut off, others
    // must remain to be counted.
    ASSERT_TRUE(store.Set("a", std::string(9000, 'z')));
    std::filesystem::copy_file(folder.Path() / "prefs.db-wal", wal);
    EXPECT_EQ(UncommittedWalFrames(wal), 0);

    // Cut the last (commit) frame off: what remains is a write that never committed.
    const auto size = std::filesystem::file_size(wal);
    std::ifstream in(wal, std::ios::binary);
    unsigned char header[32];
    in.read(reinterpret_cast<char*>(header), 32);
    const std::uint32_t page =
        (header[8] << 24) | (header[9] << 16) | (header[10] << 8) | header[11];
    // A frame is a 24-byte header and one page, so this takes off exactly one.
    std::filesystem::resize_file(wal, size - (24 + page));
    EXPECT_GT(UncommittedWalFrames(wal), 0);
    EXPECT_EQ(UncommittedWalFrames(folder.Path() / "missing-wal"), 0);
}

} // namespace
} // namespace hex::soak
