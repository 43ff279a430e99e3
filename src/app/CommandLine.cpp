#include "app/CommandLine.h"

#include "platform/device/PackageManager.h"
#include "platform/engine/services/Clock.h"
#include "promo/SelfAdDefine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <regex>

namespace hex::app {

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{
        "Hex Mosaic: drag the coloured pieces onto the hexagon board until every cell is covered."};
    cli.set_version_flag("--version", std::string("hexmosaic (Hex Mosaic) ") + HEX_VERSION);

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
    const std::map<std::string, engine::RendererChoice> renderers{
        {"auto", engine::RendererChoice::Automatic},
        {"gpu", engine::RendererChoice::Gpu},
        {"software", engine::RendererChoice::Software}};
    cli.add_option("--renderer", options.renderer,
                   "How the window draws: auto (the GPU, unless its GL runs on the CPU), gpu "
                   "or software")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    cli.add_flag("--headless", options.headless, "Run without a window (for scripts and tests)");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit 0")
        ->check(CLI::NonNegativeNumber);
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
    cli.add_option("--set-save", options.setSave,
                   "Store JSON as the value of KEY before start-up (repeatable); with "
                   "--frames 0 it only writes")
        ->expected(2)
        ->take_all()
        ->allow_extra_args(false);
    cli.add_flag("--reset-save", options.resetSave,
                 "Delete the saved game (asks first), then exit");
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

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    options.framesGiven = cli.count("--frames") > 0;
    static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(window, match, size)) {
        exitCode = cli.exit(CLI::ValidationError("--window", "expected WxH, for example 450x800"));
        return std::nullopt;
    }
    options.windowWidth = std::stoi(match[1]);
    options.windowHeight = std::stoi(match[2]);
    options.windowGiven = windowOption->count() > 0;
    if (!options.editorLoad.empty()) {
        static const std::regex integer(R"(-?\d{1,9})");
        const auto& load = options.editorLoad;
        if (load[0] != "normal" && load[0] != "rotate") {
            exitCode = cli.exit(CLI::ValidationError("--editor-load",
                                                     "FAMILY is normal or rotate, not " + load[0]));
            return std::nullopt;
        }
        for (std::size_t i = 1; i < load.size(); ++i)
            if (!std::regex_match(load[i], integer)) {
                exitCode = cli.exit(CLI::ValidationError(
                    "--editor-load", "CHAPTER and LEVEL are integers, not " + load[i]));
                return std::nullopt;
            }
    }
    if (seedOption->count() > 0)
        options.seed = seed;
    // Our own checks end like a bad value: one line on stderr, exit code 2.
    auto refuse = [&exitCode](const std::string& line) {
        std::cerr << line << "\n";
        exitCode = 2;
        return std::nullopt;
    };
    for (std::size_t start = 0; start <= installed.size();) {
        std::size_t end = std::min(installed.find(',', start), installed.size());
        std::string id = installed.substr(start, end - start);
        if (!id.empty() && !device::IsPackageId(id)) {
            return refuse("--installed-packages: \"" + id +
                          "\" is no package id (letters, digits, \".\" and \"_\" only)");
        }
        if (!id.empty())
            options.installedPackages.push_back(id);
        start = end + 1;
    }
    if (promoServerOption->count() > 0) {
        std::string problem;
        std::optional<std::string> base =
            promo::SelfAdDefine::NormaliseServer(promoServer, problem);
        if (!base)
            return refuse("--promo-server: " + problem);
        options.promoServer = *base;
    }
    exitCode = 0;
    return options;
}

} // namespace hex::app
