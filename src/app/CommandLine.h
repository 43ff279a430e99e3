#pragma once

#include "platform/engine/backend/sdl/RendererChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hex::app {

// What the player or a script asked for on the command line.
struct AppOptions {
    std::string dataDir;
    std::string assets; // --assets: the assets folder, before the usual places
    int windowWidth = 450;
    int windowHeight = 800;
    bool windowGiven = false; // --window was given: it wins over the remembered size
    bool fullscreen = false;
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
    bool headless = false;
    bool verbose = false;
    int frames = 0; // 0: run until closed
    std::string screenshot;
    std::string frameStats;   // CSV of every frame's work time and whether it drew
    bool frameHashes = false; // and a hash of each picture presented
    std::optional<std::uint32_t> seed;
    std::string clock; // local ISO time the game starts at
    std::string device = "desktop";
    std::string onlineConfig;
    std::vector<std::string> installedPackages;
    // Replaces the build's promotion server; empty keeps it.
    std::string promoServer;
    std::string shareResult;
    std::string adScript;
    bool realtime = false;
    bool dumpSave = false;
    bool resetSave = false;
    // KEY JSON pairs stored before start-up, in order.
    std::vector<std::string> setSave;
    bool framesGiven = false;
    // --play FAMILY CHAPTER LEVEL
    std::vector<std::string> play;
    // The modes one per page ("paged") or in rows ("list").
    std::string menu = "paged";
    std::string script;
    bool dumpUi = false;
    // The level editor instead of the game; --editor-load FAMILY CHAPTER LEVEL, --editor-out FILE
    bool editor = false;
    std::vector<std::string> editorLoad;
    std::string editorOut;
};

// Parses the arguments. On --help, a bad flag or a bad value it prints what it has to say
// and returns no options, with the process exit code in `exitCode`.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode);

} // namespace hex::app
