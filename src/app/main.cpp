/*
 * Picks what this run does from the parsed command line: a save command that ends the process, a
 * save change that may lead on to the game, or the game itself. The save commands need only the
 * data folder, so they use a short-lived Application and no game.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/SaveCommands.h"
#include "platform/engine/services/Application.h"

#include <iostream>

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = hex::app::ParseCommandLine(argc, argv, exitCode);
    // Without options there is nothing to run, and the parser has left the exit code for this case
    // in exitCode.
    if (!options)
        return exitCode;
    if (options->dumpSave || options->resetSave) {
        hex::engine::Application application;
        if (!options->dataDir.empty())
            application.SetPersistentDataPath(options->dataDir);
        // Read after the override above, so that a given data folder is the one dumped or reset.
        // When both commands are given, the dump wins and nothing is reset.
        std::filesystem::path folder = application.PersistentDataPath();
        if (options->dumpSave)
            return hex::app::DumpSave(folder, std::cout, std::cerr);
        return hex::app::ResetSave(folder, std::cin, std::cout);
    }
    if (!options->setSave.empty()) {
        hex::engine::Application application;
        if (!options->dataDir.empty())
            application.SetPersistentDataPath(options->dataDir);
        // A non-zero code means failure and ends the run before the game starts.
        if (const int code = hex::app::SetSave(application.PersistentDataPath(),
                                                options->setSave, std::cerr))
            return code;
        // An explicit frame count of 0 changes the save without starting the game; with no count
        // given, the game goes on with the changed save.
        if (options->framesGiven && options->frames == 0)
            return 0;
    }
    return hex::app::RunGame(*options);
}
