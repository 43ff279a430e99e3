/*
 * Starts the player as a child process over and over on one data folder, and ends most starts with
 * SIGKILL by a randomly drawn plan. The child's standard output comes through a pipe; its lines
 * are appended to the journal, which is read again before each start to see whether the run is
 * over. Kills at a counted frame are done by the child stopping itself, the timed ones by the
 * parent watching clock or system call. After a kill the store's log is examined for a write cut
 * short, before the next start can open it.
 */
#include "soak/Killer.h"

#include "soak/Journal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hex::soak {

namespace {

using Clock = std::chrono::steady_clock;

// SQLite keeps the numbers of its log header and frame headers high byte first. Each byte is
// widened to 32 unsigned bits before the shift, so a high byte of 128 or more does not run into a
// sign bit.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// How the next start is to be killed.
struct Plan {
    // Frame and AfterWin are handed to the player as arguments and it stops itself there;
    // WallAfterWin and InWrite are carried out by the parent while it reads the player's lines.
    enum class How { None, Frame, AfterWin, WallAfterWin, InWrite } how = How::None;
    long frame = 0;
    int won = 0;
    int wonFrames = 0;
    std::chrono::microseconds delay{0};
    const char* Name() const {
        switch (how) {
        case How::Frame:
            return "frame";
        case How::AfterWin:
            return "after-win";
        case How::WallAfterWin:
            return "wall-after-win";
        case How::InWrite:
            return "in-write";
        case How::None:
            break;
        }
        return "none";
    }
};

// True while the process sits in a call that writes or syncs the store (x86-64 numbers:
// pwrite64, fsync, fdatasync; the player's own lines go out by write).
bool InWriteCall(const std::string& syscallFile) {
    // The kernel's file begins with the call number when the process is blocked in a call, and
    // with a word such as "running" when it is not, so a short read of its start is enough.
    char text[32] = {};
    const int fd = ::open(syscallFile.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    const int call = std::atoi(text);
    // The digit test is needed because atoi gives a number for text without one too.
    return text[0] >= '0' && text[0] <= '9' && (call == 18 || call == 74 || call == 75);
}

// Appends one line to the journal; a write the disk refuses (full for a moment) is tried
// again, so what the player said is not dropped.
void Append(std::ofstream& journal, const std::string& line) {
    // 600 tries 100 ms apart make about a minute before the line is given up.
    for (int attempt = 0; attempt < 600; ++attempt) {
        journal << line << '\n';
        journal.flush();
        if (journal)
            return;
        // A stream that has failed ignores further output until its state is cleared.
        journal.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "soak: the journal cannot be written\n");
}

} // namespace

// Walks the log frame by frame and counts those since the last commit. A missing file or one too
// short for the 32-byte header gives 0.
int UncommittedWalFrames(const std::filesystem::path& walFile) {
    std::ifstream in(walFile, std::ios::binary);
    unsigned char header[32];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return 0;
    const std::uint32_t pageSize = BigEndian(header + 8);
    // Also bounds the page buffer allocated below, whatever the header holds.
    if (pageSize < 512 || pageSize > 65536)
        return 0;
    const std::uint32_t salt1 = BigEndian(header + 16), salt2 = BigEndian(header + 20);
    std::vector<char> page(pageSize);
    int sinceCommit = 0;
    unsigned char frame[24];
    // A frame whose header or page is incomplete ends the walk and is not counted.
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame) &&
           in.read(page.data(), static_cast<std::streamsize>(pageSize))) {
        if (BigEndian(frame + 8) != salt1 || BigEndian(frame + 12) != salt2)
            break; // an older generation of the log from here on
        // The field is non-zero only in a frame that ends a transaction. Four frames with 0, 0,
        // 12, 0 in it give 1, 2, 0, 1, so one frame is left uncommitted.
        sinceCommit = BigEndian(frame + 4) != 0 ? 0 : sinceCommit + 1;
    }
    return sinceCommit;
}

KillerResult RunWithKills(const KillerOptions& options) {
    const auto began = Clock::now();
    std::filesystem::create_directories(options.out / "data");
    const auto journalPath = options.out / "journal.log";
    // Opened for appending, so a second run on the same folder goes on from the journal it finds.
    std::ofstream journalFile(journalPath, std::ios::app);
    std::mt19937_64 random(options.seed);
    // Both ends are included; a high end below the low one is raised to it, as the distribution
    // needs an ordered range.
    const auto uniform = [&random](long low, long high) {
        return std::uniform_int_distribution<long>(low, std::max(low, high))(random);
    };

    KillerResult result;
    int killsDone = 0, crashesInARow = 0;
    double framesPerLevel = 700;
    // A first guess, moved an eighth of the way towards each measured time: 20000 and a measured
    // 28000 give 21000.
    std::chrono::microseconds winToRecord{20000};
    for (int start = 0;; ++start) {
        const Journal journal = Journal::Read(journalPath.string(), false);
        if (journal.done || journal.stuck)
            break;
        const int levelsLeft =
            std::max(1, options.levelGoal - static_cast<int>(journal.acked.size()));
        const int killsLeft = options.kills - killsDone;
        Plan plan;
        // With no kills left the plan stays None and the player runs until it ends by itself.
        if (killsLeft > 0) {
            // The levels to go for each kill still due. 4470 levels and 500 kills give 8.94; the
            // frame is then drawn from 1 to 12516 at 700 frames a level and the win from 1 to 17,
            // so that a kill comes after about one gap on average.
            const double gap = std::max(1.0, static_cast<double>(levelsLeft) / killsLeft);
            // Of the ten values 0 to 3 give Frame, 4 to 6 AfterWin, 7 WallAfterWin, 8 and 9
            // InWrite. A repeatable run turns 7 to 9 into AfterWin, as the other two depend on
            // real time.
            const long choice = uniform(0, 9);
            if (choice < 4)
                plan.how = Plan::How::Frame;
            else if (choice < 7 || options.repeatable)
                plan.how = Plan::How::AfterWin;
            else
                plan.how = choice < 8 ? Plan::How::WallAfterWin : Plan::How::InWrite;
            plan.frame = uniform(1, static_cast<long>(2 * gap * framesPerLevel));
            plan.won = static_cast<int>(uniform(1, static_cast<long>(2 * gap)));
            // Within the win animation, the result's records and its counter.
            plan.wonFrames = static_cast<int>(uniform(1, 240));
            // Up to one and a half times the usual way from win to record, so the kills fall
            // before, around and after the record.
            plan.delay = std::chrono::microseconds(uniform(0, winToRecord.count() * 3 / 2));
        }

        std::vector<std::string> arguments{options.player, "--child"};
        arguments.insert(arguments.end(), options.playerArguments.begin(),
                         options.playerArguments.end());
        arguments.insert(arguments.end(),
                         {"--data", (options.out / "data").string(), "--journal",
                          journalPath.string(), "--seed", std::to_string(options.seed + start)});
        if (plan.how == Plan::How::Frame)
            arguments.insert(arguments.end(), {"--stop-frame", std::to_string(plan.frame)});
        if (plan.how == Plan::How::AfterWin)
            arguments.insert(arguments.end(), {"--stop-after-won", std::to_string(plan.won),
                                               std::to_string(plan.wonFrames)});

        // Written before the fork, so the plan stands in the journal ahead of the lines of the
        // start it belongs to.
        Append(journalFile, std::string("plan ") + plan.Name() + " " + std::to_string(plan.frame) +
                                " " + std::to_string(plan.won) + " " +
                                std::to_string(plan.wonFrames) + " " +
                                std::to_string(plan.delay.count()));
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            break;
        const pid_t child = fork();
        if (child == 0) {
            // What the child prints to standard output becomes the journal's lines; its error
            // output is kept apart in game.log.
            dup2(pipeEnds[1], STDOUT_FILENO);
            const int log =
                open((options.out / "game.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0)
                dup2(log, STDERR_FILENO);
            close(pipeEnds[0]);
            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv failed. The parent sees code 127 and counts it as a crash.
            _exit(127);
        }
        // While the parent held this end open, the read below would not report the end of the pipe
        // after the child's death.
        close(pipeEnds[1]);

        std::string buffer;
        int won = 0;
        bool killed = false;
        long statFrames = 0;
        int statLevels = 0;
        std::optional<Clock::time_point> killAt, lastWon;
        // The flag keeps the signal to one and tells the code after the loop that this end was the
        // parent's doing.
        const auto kill = [&] {
            if (!killed) {
                ::kill(child, SIGKILL);
                killed = true;
            }
        };
        // Goes on after a kill until the pipe is empty and closed, so lines sent before the death
        // still reach the journal.
        for (bool open = true; open;) {
            pollfd wait{pipeEnds[0], POLLIN, 0};
            int timeout = 200;
            if (killAt)
                timeout = static_cast<int>(std::max<long>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now())
                           .count()));
            // The milliseconds are cut off, not rounded: with 0.9 ms left the timeout is 0 and the
            // loop waits out the rest.
            if (killAt && timeout == 0) {
                // Spin for sub-millisecond delays.
                while (Clock::now() < *killAt) {
                }
                kill();
                killAt.reset();
            }
            if (poll(&wait, 1, timeout) < 0 && errno != EINTR)
                break;
            if (killAt && Clock::now() >= *killAt) {
                kill();
                killAt.reset();
            }
            if (!(wait.revents & (POLLIN | POLLHUP)))
                continue;
            char chunk[65536];
            const ssize_t n = read(pipeEnds[0], chunk, sizeof chunk);
            if (n <= 0) {
                open = false;
                continue;
            }
            // A read may end in the middle of a line; the rest stays in the buffer until its
            // newline comes.
            buffer.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                // The player stops itself right after this line. Waiting for the stop first makes
                // the kill hit exactly the planned frame. The line itself is not journaled.
                if (line.rfind("stopped", 0) == 0) {
                    int status = 0;
                    waitpid(child, &status, WUNTRACED);
                    kill();
                    continue;
                }
                Append(journalFile, line);
                if (line.rfind("won ", 0) == 0) {
                    lastWon = Clock::now();
                    if (++won == plan.won && plan.how == Plan::How::WallAfterWin)
                        killAt = Clock::now() + plan.delay;
                    if (won == plan.won && plan.how == Plan::How::InWrite) {
                        // Watch the player's calls until it writes the store, for a while.
                        const std::string calls = "/proc/" + std::to_string(child) + "/syscall";
                        // Other lines wait in the pipe meanwhile, for two seconds at most.
                        const auto until = Clock::now() + std::chrono::seconds(2);
                        bool inCall = false;
                        while (!(inCall = InWriteCall(calls)) && Clock::now() < until) {
                        }
                        kill();
                        if (!inCall)
                            plan.how = Plan::How::Frame; // no write met: counted as a plain kill
                    }
                } else if (line.rfind("ack ", 0) == 0 && lastWon) {
                    // How long the game takes from the board to the record, to aim at it.
                    winToRecord = std::chrono::duration_cast<std::chrono::microseconds>(
                        (Clock::now() - *lastWon + winToRecord * 7) / 8);
                    // Without this a later ack with no win line before it would be measured from
                    // an old win.
                    lastWon.reset();
                } else if (line.rfind("stat ", 0) == 0) {
                    // A throwaway journal parses the line, so the frames are counted without the
                    // stats piling up here.
                    Journal one;
                    if (one.Apply(line) && !one.stats.empty()) {
                        statFrames += static_cast<long>(one.stats.back().frames.Total());
                        ++statLevels;
                    }
                }
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (statLevels > 0)
            framesPerLevel = static_cast<double>(statFrames) / statLevels;
        if (killed) {
            ++killsDone;
            crashesInARow = 0;
            // Must come after waitpid and before the next start, since opening the store recovers
            // the log and removes the trace.
            const int torn = UncommittedWalFrames(options.out / "data" / "prefs.db-wal");
            Append(journalFile, std::string("kill ") + plan.Name() + " " + (torn > 0 ? "1" : "0"));
            continue;
        }
        // An end by signal is given as 128 plus its number, as shells do: signal 11 becomes 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (result.exitCode == 0 || result.exitCode == 3 || result.exitCode == 4)
            break;
        ++result.crashes;
        Append(journalFile,
               "note a start ended with " + std::to_string(result.exitCode) + " (see game.log)");
        // A kill in between sets the count back, so only starts that keep failing by themselves
        // end the run.
        if (++crashesInARow >= 3)
            break;
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

} // namespace hex::soak
