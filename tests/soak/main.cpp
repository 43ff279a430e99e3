// Plays the whole game from an empty data folder with SIGKILLs and restarts, then reports.
//   hex_soak --out DIR [--seed S] [--levels N] [--kills K] [--repeatable]
//            [--report FILE.md] [--chart FILE.png]
// exits 0 when the goal was reached, nothing acknowledged was lost and no start crashed.
// The same binary with --child is the player the parent starts and kills.
#include "soak/Journal.h"
#include "soak/Killer.h"
#include "soak/Player.h"
#include "soak/Report.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using namespace hex::soak;

// Returns 2 for a bad command line, so a caller can tell it from 1, which means the run took place
// but was not whole.
int Usage() {
    std::cerr << "usage: hex_soak --out DIR [--seed S] [--levels N] [--kills K] [--repeatable]"
                 " [--report FILE.md] [--chart FILE.png]\n";
    return 2;
}

// Finds the running binary through the kernel's link, so the result does not depend on argv[0] or
// the working folder. The error_code overload gives an empty path on failure instead of throwing.
std::filesystem::path Self() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

} // namespace

int main(int argc, char** argv) {
    bool child = false;
    PlayerOptions player;
    KillerOptions killer;
    std::filesystem::path report, chart;
    std::string command = "hex_soak";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i onto the option's value, so argv[i] is that value once next() has returned and
        // the loop's own ++i moves past it. A missing value ends the process with the usage code.
        const auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(Usage());
            }
            return argv[++i];
        };
        // Collects the command line that the report will show. The options left out here set the
        // child's role and its paths.
        if (a != "--child" && a != "--data" && a != "--journal")
            command += " " + a;
        if (a == "--child") {
            child = true;
        } else if (a == "--data") {
            player.dataFolder = next();
        } else if (a == "--journal") {
            player.journalPath = next();
        } else if (a == "--seed") {
            player.seed = killer.seed = std::stoull(next());
            command += " " + std::string(argv[i]);
        } else if (a == "--levels") {
            player.levelGoal = killer.levelGoal = std::stoi(next());
            command += " " + std::string(argv[i]);
        } else if (a == "--kills") {
            killer.kills = std::stoi(next());
            command += " " + std::string(argv[i]);
        } else if (a == "--stop-frame") {
            player.stopFrame = std::stol(next());
        } else if (a == "--stop-after-won") {
            // Takes two values: "--stop-after-won 3 40" sets stopAfterWon to 3 and stopWonFrames
            // to 40. Two separate statements keep the order of the reads fixed.
            player.stopAfterWon = std::stoi(next());
            player.stopWonFrames = std::stoi(next());
        } else if (a == "--repeatable") {
            killer.repeatable = true;
        } else if (a == "--out") {
            killer.out = next();
            // Takes the option's name and the space before it off again: "hex_soak --seed 7 --out"
            // loses 6 characters and becomes "hex_soak --seed 7". The value itself was not added.
            command.resize(command.size() - a.size() - 1); // the folder is the caller's own
        } else if (a == "--report") {
            report = next();
            command.resize(command.size() - a.size() - 1);
        } else if (a == "--chart") {
            chart = next();
            command.resize(command.size() - a.size() - 1);
        } else {
            std::cerr << "unknown option " << a << "\n";
            return Usage();
        }
    }
    // The child must leave here: the code below empties the output folder and starts players of
    // its own.
    if (child) {
        if (player.dataFolder.empty() || player.journalPath.empty())
            return Usage();
        return Player(player).Run();
    }
    if (killer.out.empty())
        return Usage();
    // Each run starts from an empty data folder.
    std::filesystem::remove_all(killer.out);
    std::filesystem::create_directories(killer.out);
    killer.player = Self().string();
    killer.playerArguments = {"--levels", std::to_string(killer.levelGoal)};
    const KillerResult result = RunWithKills(killer);

    // Read once the run is over, so the report, the chart and the verdict below all rest on the
    // same finished journal.
    const Journal journal = Journal::Read((killer.out / "journal.log").string());
    RunFacts facts{result.seconds,   result.crashes, result.exitCode, killer.seed,
                   killer.levelGoal, killer.kills,   command};
    const std::string text = ReportText(journal, facts);
    if (report.empty())
        report = killer.out / "report.md";
    if (chart.empty())
        chart = killer.out / "chart.png";
    std::ofstream(report) << text;
    // A chart that fails gives a warning but leaves the exit code as it is.
    if (!WriteChart(Buckets(journal), chart))
        std::cerr << "the chart could not be written to " << chart << "\n";
    std::cout << text;

    // The kill test asks for proof that killing happened at all, not for the full number: with
    // --kills 20 one journalled kill is enough, and with --kills 0 none is needed.
    const bool whole = journal.done && journal.lost.empty() && result.crashes == 0 &&
                       static_cast<int>(journal.kills.size()) >= std::min(killer.kills, 1);
    if (!whole)
        std::cerr << "soak: " << (journal.stuck ? "stuck: " + *journal.stuck : "not whole")
                  << " (lost " << journal.lost.size() << ", crashes " << result.crashes << ")\n";
    return whole ? 0 : 1;
}
