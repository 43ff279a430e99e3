#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

enum class Platform { Desktop, Android };

// What the game knows about itself and its host: names, folders, platform, and the few
// requests it makes of the system (open an address, go to the background, quit).
class Application {
public:
    static constexpr std::string_view kPackageId = "org.hexmosaic.game";
    static constexpr std::string_view kProductName = "Hex Mosaic";

    // Starts a program from an argument vector (argv[0] is looked up on PATH); true when
    // it started. Tests put a recorder here.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string_view PackageId() const { return kPackageId; }
    std::string_view ProductName() const { return kProductName; }

    // The folder for saved data, created when first asked for (a failure is logged).
    const std::filesystem::path& PersistentDataPath();
    void SetPersistentDataPath(std::filesystem::path folder);
    // XDG_DATA_HOME/hexmosaic when that is an absolute path, else <home>/.local/share/hexmosaic.
    static std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);
    // Where the game keeps what it can make again (drawn sprites): XDG_CACHE_HOME/hexmosaic
    // when that is an absolute path, else <home>/.cache/hexmosaic. Not created here.
    static std::filesystem::path TemporaryCachePath();
    // Where the game keeps the state of this desktop (the window, the log of the last runs):
    // XDG_STATE_HOME/hexmosaic when that is an absolute path, else
    // <home>/.local/state/hexmosaic. Not created here.
    static std::filesystem::path StatePath();

    const std::filesystem::path& StreamingAssetsPath() const { return streamingAssetsPath; }
    void SetStreamingAssetsPath(std::filesystem::path folder);

    Platform GetPlatform() const { return platform; }
    void SetPlatform(Platform value) { platform = value; }

    // Opens an http, https or market address with the system (xdg-open, started from an
    // argument vector, never through a shell). Any other address is refused and logged.
    bool OpenURL(std::string_view address);
    void SetLauncher(Launcher value) { launcher = std::move(value); }
    // Takes the addresses OpenURL lets through instead of the launcher (a simulated device);
    // empty gives them back to the launcher.
    using UrlHandler = std::function<bool(std::string_view address)>;
    void SetUrlHandler(UrlHandler value) { urlHandler = std::move(value); }

    // Minimises the window on desktop; the window backend (or the device layer) sets how.
    void MoveTaskToBack();
    void SetMoveTaskToBack(std::function<void()> action) { moveTaskToBack = std::move(action); }

    // Ends the run after this frame; the program saves every store before it exits.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    // The default launcher: posix_spawnp, without waiting for the program to end.
    bool Spawn(const std::vector<std::string>& argv);
    void ReapEndedChildren();

    std::filesystem::path persistentDataPath;
    bool persistentDataReady = false;
    std::filesystem::path streamingAssetsPath;
    Platform platform = Platform::Desktop;
    Launcher launcher;
    UrlHandler urlHandler;
    std::function<void()> moveTaskToBack;
    bool quitRequested = false;
    std::vector<int> children; // started by Spawn and not yet reaped
};

} // namespace hex::engine
