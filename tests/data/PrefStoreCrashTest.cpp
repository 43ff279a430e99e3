#include "data/Record.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hex::engine {
namespace {

// Long and varying values, so a torn write would show as a length that does not match.
struct CrashRecord {
    int seq = -1;
    int length = 0;
    std::string fill;
    static constexpr std::tuple kMembers{data::Member("seq", &CrashRecord::seq),
                                         data::Member("length", &CrashRecord::length),
                                         data::Member("fill", &CrashRecord::fill)};
};

constexpr int kKeys = 8;
// Reported for a write of the pair "pa" and "pb" in one SetAll.
constexpr int kPair = kKeys;
constexpr int kKills = 200;

// The child: writes records until it is killed, reporting each write once Set (or SetAll)
// has returned. Every third write puts the same record under both keys of the pair.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int firstSeq,
                                   int reportFd) {
    Log::SetConsoleEnabled(false);
    PrefStore store(folder);
    std::mt19937 random(static_cast<unsigned>(firstSeq));
    for (int seq = firstSeq;; ++seq) {
        int key = seq % 3 == 0 ? kPair : seq % kKeys;
        CrashRecord record;
        record.seq = seq;
        record.length = std::uniform_int_distribution<int>(0, 60000)(random);
        record.fill.assign(static_cast<std::size_t>(record.length),
                           static_cast<char>('a' + seq % 26));
        std::string text = data::ToJson(record);
        std::pair<std::string_view, std::string_view> pair[] = {{"pa", text}, {"pb", text}};
        bool stored =
            key == kPair ? store.SetAll(pair) : store.Set("k" + std::to_string(key), text);
        if (!stored)
            _exit(3);
        store.Flush();
        std::string report = std::to_string(key) + " " + std::to_string(seq) + "\n";
        if (write(reportFd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
            _exit(4);
        }
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

TEST(PrefStore_Crash, EveryReportedWriteSurvivesSigkillAndNothingIsTorn) {
    testing::TempFolder folder;
    std::mt19937 random(20240501);
    std::map<int, int> lastReported; // key → seq
    int reportedWrites = 0;
    int killsWhileWriting = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        int firstSeq = kill * 1'000'000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(folder.Path(), firstSeq, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Mostly mid-loop, sometimes while the child is still opening the store. Mid-loop
        // kills wait for the child's first report, so a busy machine that is slow to start
        // the child still kills it while it writes.
        std::string early;
        int delayUs = std::uniform_int_distribution<int>(0, 2000)(random);
        if (std::uniform_int_distribution<int>(0, 9)(random) != 0) {
            pollfd ready{pipeFds[0], POLLIN, 0};
            if (poll(&ready, 1, 10'000) == 1 && (ready.revents & POLLIN)) {
                char buffer[256];
                const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
                if (got > 0)
                    early.assign(buffer, static_cast<std::size_t>(got));
            }
            delayUs = std::uniform_int_distribution<int>(0, 30000)(random);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with " << WEXITSTATUS(status);

        std::istringstream reports(early + ReadAll(pipeFds[0]));
        close(pipeFds[0]);
        int key, seq, reportsThisRun = 0;
        while (reports >> key >> seq) {
            lastReported[key] = seq;
            ++reportsThisRun;
        }
        reportedWrites += reportsThisRun;
        killsWhileWriting += reportsThisRun > 0;

        LogCapture log;
        PrefStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent()) << "kill " << kill;
        for (const auto& [name, text] : store.Entries()) {
            CrashRecord record = data::FromJson<CrashRecord>(text, name);
            ASSERT_EQ(record.fill.size(), static_cast<std::size_t>(record.length)) << name;
            ASSERT_EQ(record.fill.find_first_not_of(static_cast<char>('a' + record.seq % 26)),
                      std::string::npos)
                << name;
        }
        if (store.Has("pa") || store.Has("pb")) {
            auto a = store.Get("pa"), b = store.Get("pb");
            ASSERT_TRUE(a && b) << "kill " << kill << ": half a pair";
            ASSERT_EQ(data::FromJson<CrashRecord>(*a).seq, data::FromJson<CrashRecord>(*b).seq)
                << "kill " << kill << ": the pair's keys come from different writes";
        }
        for (const auto& [reportedKey, reportedSeq] : lastReported) {
            auto text = store.Get(reportedKey == kPair ? std::string("pa")
                                                       : "k" + std::to_string(reportedKey));
            ASSERT_TRUE(text.has_value()) << "kill " << kill << ": key " << reportedKey << " lost";
            // The write after the last report may also have landed before the kill.
            EXPECT_GE(data::FromJson<CrashRecord>(*text).seq, reportedSeq) << "kill " << kill;
        }
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    }
    std::cout << "[ crash    ] " << kKills << " kills, " << killsWhileWriting
              << " of them mid-writing, " << reportedWrites << " reported writes all found\n";
    EXPECT_GT(killsWhileWriting, kKills / 2);
}

} // namespace
} // namespace hex::engine
