/*
 * Runs a program to its end while timing it, pins the process to one core, and reduces a set of
 * figures to their median. A child inherits the core its parent is pinned to, so PinToOneCore has
 * to come before the RunProcess calls it should affect. Failures come back as values, not
 * exceptions: a run that did not start keeps its default exit code of -1 and 0 seconds.
 */
#include "support/ProcessRace.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hex::test {

ProcessRun RunProcess(const ProcessCommand& command) {
    ProcessRun run;
    std::vector<char*> argv;
    // The pointers lead into command.arguments, which outlives the spawn. The list must end in a
    // null pointer.
    for (const std::string& a : command.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    if (command.keepOutput && pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, command.input.empty() ? "/dev/null" : command.input.c_str(), O_RDONLY, 0);
    if (command.keepOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        // The child has no use for the read end; its output goes through descriptors 1 and 2.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (command.keepOutput) {
        // The parent's write end must close before the loop, or read would never see the end of
        // the output.
        close(pipeFds[1]);
        if (spawned == 0) {
            char buffer[4096];
            // Drained before waitpid: a child that fills the pipe would block, and waiting for it
            // first would hang both.
            for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
                run.output.append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeFds[0]);
    }
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::optional<int> PinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::nullopt;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            return std::nullopt;
        return cpu;
    }
    return std::nullopt;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Sorted {1, 2, 3, 4} has middle 2 and gives (2 + 3) / 2 = 2.5; {1, 3, 5} has middle 1 and
    // gives 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace hex::test
