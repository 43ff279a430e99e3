/*
 * Turns the argument list into AppOptions with CLI11. Options are first declared, bound to fields
 * or to locals; the parse then fills them, and what CLI11 does not check is examined and converted
 * afterwards. Each failure leaves through Refuse with exit code 2, while help and version texts
 * leave with 0. In both cases no options are returned, so the caller should end with exitCode.
 */
#include "app/CommandLine.h"

#include "platform/device/PackageManager.h"
#include "platform/engine/services/Clock.h"
#include "promo/SelfAdDefine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string_view>

namespace hex::app {

namespace {

// A bad invocation: one line on stderr, exit code 2 (as getopt programs do).
std::nullopt_t Refuse(int& exitCode, const std::string& line) {
    std::cerr << "hexmosaic: " << line << " (hexmosaic --help lists the options)\n";
    exitCode = 2;
    // Returned so that a caller can print, set the code and leave in a single return statement.
    return std::nullopt;
}

// CLI11's message on one line, without its own advice.
std::string OneLine(std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    // A line break at the end of the message has just become a space, so trailing spaces go too;
    // otherwise they would stand before the hint that Refuse appends.
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    return message;
}

} // namespace

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{
        "Hex Mosaic: drag the coloured pieces onto the hexagon board until every cell is covered."};
    cli.set_version_flag("--version", std::string("hexmosaic (Hex Mosaic) ") + HEX_VERSION);
    cli.set_help_all_flag("--help-all", "Also list the flags for tests, scripts and the "
                                        "simulated phone");

    // CLI11 writes into these variables during the parse, so locals bound to options must outlive
    // it. They are used where the text needs more work, or where an option's absence must be told
    // from its default.
    std::string window = "450x800";
    std::uint32_t seed = 0;
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default: the XDG data folder)");
    cli.add_option("--assets", options.assets,
                   "Folder of the game's assets (default: $HEXMOSAIC_ASSETS, then "
                   "../share/hexmosaic beside the program, then the source tree)");
    auto* windowOption =
        cli.add_option("--window", window,
                       "Window size in pixels, WxH (default: the size it had last time, "
                       "else 450x800; resizable)");
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cli.add_option("--renderer", options.renderer,
                   "How the window draws: auto (the GPU, unless its GL runs on the CPU), gpu "
                   "or software")
        ->transform(CLI::Validator(
            [](std::string& text) {
                // The validator rewrites the text in place: a known name, in whatever case,
                // becomes the number of its enum value, which CLI11 then converts to
                // RendererChoice. An empty return means accepted; other text is the error message.
                const std::map<std::string, engine::RendererChoice> renderers{
                    {"auto", engine::RendererChoice::Automatic},
                    {"gpu", engine::RendererChoice::Gpu},
                    {"software", engine::RendererChoice::Software}};
                std::string name = text;
                // The lambda takes unsigned char because tolower is undefined for negative values,
                // which a plain char can hold for non-ASCII input.
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                const auto found = renderers.find(name);
                if (found == renderers.end())
                    return "auto, gpu or software, not " + text;
                text = std::to_string(static_cast<int>(found->second));
                return std::string();
            },
            "auto|gpu|software"));
    cli.add_flag("--headless", options.headless, "Run without a window (for scripts and tests)");
    cli.add_flag("--verbose", options.verbose,
                 "Also print information, not only warnings and errors (HEXMOSAIC_LOG=info or "
                 "debug says as much)");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit 0")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // At most nine digits, so the largest value, 999999999, fits an int. The whole
                // text must match: +60 passes, while -1, 1e3 and 2.5 are refused.
                static const std::regex count(R"(\+?\d{1,9})");
                return std::regex_match(text, count)
                           ? std::string()
                           : "a number of frames, 0 to 999999999, not " + text;
            },
            "FRAMES"));
    cli.add_option("--screenshot", options.screenshot,
                   "Save the canvas as a PNG at exit (F12 saves one while playing)");
    cli.add_option("--frame-stats", options.frameStats,
                   "Write a CSV row per frame: frame,work_ms,drawn,whole,picture (drawn and "
                   "whole: 0 or 1)");
    cli.add_flag("--frame-hashes", options.frameHashes,
                 "With --frame-stats: a hash of each picture a window presents (software "
                 "drawing), to find frames that showed nothing new");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random generator, for a repeatable run");
    cli.add_option("--clock", options.clock,
                   "Local time the game starts at, e.g. 2026-12-24T09:30:00")
        ->check(
            [](const std::string& text) {
                // Only tests that the text can be read; the text itself is what options.clock
                // keeps, so it has to be parsed again where the clock is set.
                if (engine::Clock::ParseLocalIso(text))
                    return std::string();
                return "not a local time YYYY-MM-DD[THH:MM[:SS]] of the years " +
                       std::to_string(engine::Clock::kFirstYear) + " to " +
                       std::to_string(engine::Clock::kLastYear);
            },
            "ISO-TIME");
    cli.add_option("--device", options.device, "Device services: desktop or android-sim")
        ->check(CLI::IsMember({"desktop", "android-sim"}))
        ->capture_default_str();
    cli.add_option("--online-config", options.onlineConfig,
                   "Online parameters of the simulated device: a JSON file or an http(s) address");
    std::string installed;
    cli.add_option("--installed-packages", installed,
                   "Package ids the simulated device has installed, comma-separated");
    std::string promoServer;
    auto* promoServerOption = cli.add_option(
        "--promo-server", promoServer,
        "Base address of the promotion server (http or https), instead of the build's");
    cli.add_option("--share-result", options.shareResult,
                   "Scripted answer to link shares: success, cancel or error")
        ->check(CLI::IsMember({"success", "cancel", "error"}));
    cli.add_option("--ad-script", options.adScript,
                   "Fills, failures and video outcomes of the simulated ad networks (JSON)");
    cli.add_flag("--realtime", options.realtime,
                 "With --headless: frames paced to the wall clock at 60 per second");
    cli.add_flag("--dump-save", options.dumpSave,
                 "Print every stored key and its value as JSON, then exit");
    // Each use takes exactly two arguments, and repeated uses are joined into one flat list:
    // --set-save a 1 --set-save b 2 gives a, 1, b, 2. Readers must step through it in pairs.
    cli.add_option("--set-save", options.setSave,
                   "Store JSON as the value of KEY before start-up (repeatable); with "
                   "--frames 0 it only writes")
        ->expected(2)
        ->take_all()
        ->allow_extra_args(false);
    cli.add_flag("--reset-save", options.resetSave,
                 "Delete the saved game (asks first), then exit");
    // Only the number of words is checked in this function; unlike --editor-load, the family,
    // chapter and level are passed on as typed.
    cli.add_option("--play", options.play,
                   "Open one level directly: normal|rotate|daily CHAPTER LEVEL")
        ->expected(3);
    cli.add_option("--menu", options.menu, "The mode menus: paged (one mode a page) or list")
        ->check(CLI::IsMember({"paged", "list"}))
        ->capture_default_str();
    cli.add_option("--script", options.script,
                   "Run the steps of this file through the real input path (tests and QA)");
    cli.add_flag("--dump-ui", options.dumpUi,
                 "At exit, print the open screens and their texts as JSON");
    cli.add_flag("--editor", options.editor, "Run the level editor instead of the game");
    cli.add_option("--editor-load", options.editorLoad,
                   "Level the editor loads at start: normal|rotate CHAPTER LEVEL")
        ->expected(3);
    cli.add_option("--editor-out", options.editorOut,
                   "File the editor's Write button (Ctrl+S) appends the level line to");

    // --help shows what a player uses; --help-all the rest too.
    static const std::set<std::string> kPlayerFlags{
        "--help",     "--help-all", "--version", "--window", "--fullscreen",
        "--data-dir", "--assets",   "--play",    "--editor", "--verbose"};
    // Scans the raw arguments, because the parse has not run yet. The match is exact, so argv[0]
    // is skipped and no abbreviations count.
    const auto given = [&](std::string_view flag) {
        return std::any_of(argv + 1, argv + argc, [&](const char* a) { return flag == a; });
    };
    // An empty group name hides an option from CLI11's help. --help thus lists the player's flags
    // alone, and --help-all puts the others under a heading of their own.
    const bool all = given("--help-all");
    // Only a help needs them apart: CLI11 names hidden flags in no error message.
    if (all || given("--help") || given("-h"))
        for (CLI::Option* option : cli.get_options())
            if (!kPlayerFlags.contains(option->get_name()))
                option->group(all ? "Tests, scripts and the simulated phone" : "");

    // CLI11 reports help, version and real errors alike by throwing, so the exit code is what
    // tells them apart. cli.exit prints the requested text and returns the code.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with exit code 0.
        if (e.get_exit_code() == 0) {
            exitCode = cli.exit(e);
            return std::nullopt;
        }
        return Refuse(exitCode, OneLine(e.what()));
    }
    // Tells an explicit --frames 0 from the default 0, which means to run until closed.
    options.framesGiven = cli.count("--frames") > 0;
    // Two to five digits on each side keep both numbers between 0 and 99999, so stoi can neither
    // fail nor overflow. 450x800 splits into 450 and 800; 450X800 and 9x800 are refused.
    static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(window, match, size))
        return Refuse(exitCode, "--window: expected WxH, for example 450x800, not " + window);
    options.windowWidth = std::stoi(match[1]);
    options.windowHeight = std::stoi(match[2]);
    // The default text passes the same check, so the size alone cannot show whether the player
    // chose it.
    options.windowGiven = windowOption->count() > 0;
    // A non-empty list has three entries, since the option expects exactly three, so load[0] and
    // the loop below stay in range.
    if (!options.editorLoad.empty()) {
        // A minus sign is accepted and nine digits fit an int; whether such a chapter or level
        // exists is not tested here.
        static const std::regex integer(R"(-?\d{1,9})");
        const auto& load = options.editorLoad;
        if (load[0] != "normal" && load[0] != "rotate")
            return Refuse(exitCode, "--editor-load: FAMILY is normal or rotate, not " + load[0]);
        for (std::size_t i = 1; i < load.size(); ++i)
            if (!std::regex_match(load[i], integer))
                return Refuse(exitCode,
                              "--editor-load: CHAPTER and LEVEL are integers, not " + load[i]);
    }
    // Set only when the flag was given, so that 0 remains a usable seed and an empty optional
    // means none was asked for.
    if (seedOption->count() > 0)
        options.seed = seed;
    // Empty pieces are skipped: "a.b,,c.d" gives a.b, nothing, then c.d, and start ends at 9, past
    // the size of 8. An empty list runs once and adds nothing.
    for (std::size_t start = 0; start <= installed.size();) {
        // Without a further comma find returns npos; the minimum turns that into the end of the
        // text, which also keeps end + 1 from wrapping round to 0.
        std::size_t end = std::min(installed.find(',', start), installed.size());
        std::string id = installed.substr(start, end - start);
        if (!id.empty() && !device::IsPackageId(id)) {
            return Refuse(exitCode,
                          "--installed-packages: \"" + id +
                              "\" is no package id (letters, digits, \".\" and \"_\" only)");
        }
        if (!id.empty())
            options.installedPackages.push_back(id);
        start = end + 1;
    }
    // Asks the count and not the text, so an empty address given on purpose is also put to
    // NormaliseServer instead of passing for an absent flag.
    if (promoServerOption->count() > 0) {
        std::string problem;
        std::optional<std::string> base =
            promo::SelfAdDefine::NormaliseServer(promoServer, problem);
        if (!base)
            return Refuse(exitCode, "--promo-server: " + problem);
        options.promoServer = *base;
    }
    exitCode = 0;
    return options;
}

} // namespace hex::app
