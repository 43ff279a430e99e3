/*
 * Resolves the per-user folders and hands web addresses to the desktop by starting a child
 * process. Folder lookups follow the XDG variables, then the home folder; only the persistent data
 * folder is created here, when it is first asked for. OpenURL filters the scheme, then uses the
 * URL handler if one is set, else the launcher, which by default is Spawn. Spawn records each
 * child's id so that later calls and the destructor can collect those that have ended.
 */
#include "platform/engine/services/Application.h"

#include "platform/engine/services/Address.h"
#include "platform/engine/services/Log.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace hex::engine {

namespace {

constexpr const char* kDataFolderName = "hexmosaic";

// An unset or empty HOME falls back to the user database, and failing that to the current
// directory, so the result is never null.
const char* HomeFolder(const char* home) {
    if (home && *home)
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : ".";
}

} // namespace

Application::Application()
    : persistentDataPath(DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))),
      streamingAssetsPath(HEX_DEFAULT_ASSETS_DIR),
      launcher([this](const std::vector<std::string>& argv) { return Spawn(argv); }) {}

Application::~Application() {
    ReapEndedChildren();
}

std::filesystem::path Application::DefaultDataFolder(const char* xdgDataHome, const char* home) {
    // Only an absolute path counts: with "data" and home "/home/x" the result is
    // "/home/x/.local/share/hexmosaic".
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / kDataFolderName;
    return std::filesystem::path(HomeFolder(home)) / ".local" / "share" / kDataFolderName;
}

std::filesystem::path Application::TemporaryCachePath() {
    const char* xdgCacheHome = std::getenv("XDG_CACHE_HOME");
    if (xdgCacheHome && xdgCacheHome[0] == '/')
        return std::filesystem::path(xdgCacheHome) / kDataFolderName;
    return std::filesystem::path(HomeFolder(std::getenv("HOME"))) / ".cache" / kDataFolderName;
}

std::filesystem::path Application::StatePath() {
    const char* xdgStateHome = std::getenv("XDG_STATE_HOME");
    if (xdgStateHome && xdgStateHome[0] == '/')
        return std::filesystem::path(xdgStateHome) / kDataFolderName;
    return std::filesystem::path(HomeFolder(std::getenv("HOME"))) / ".local" / "state" /
           kDataFolderName;
}

const std::filesystem::path& Application::PersistentDataPath() {
    // The flag is set only on success, so a failed creation is logged and tried again at the next
    // call; the path is returned either way.
    if (!persistentDataReady) {
        std::error_code error;
        std::filesystem::create_directories(persistentDataPath, error);
        if (error) {
            Log::Error("Application: cannot create the data folder " + persistentDataPath.string() +
                       ": " + error.message());
        } else {
            persistentDataReady = true;
        }
    }
    return persistentDataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path folder) {
    persistentDataPath = std::move(folder);
    persistentDataReady = false;
}

void Application::SetStreamingAssetsPath(std::filesystem::path folder) {
    streamingAssetsPath = std::move(folder);
}

bool Application::OpenURL(std::string_view address) {
    std::string scheme = SchemeOf(address);
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        Log::Warning("Application: OpenURL refused (only http, https and market addresses): " +
                     std::string(address));
        return false;
    }
    if (urlHandler)
        return urlHandler(address);
    if (!launcher || !launcher({"xdg-open", std::string(address)})) {
        Log::Error("Application: could not open " + std::string(address));
        return false;
    }
    // True means the opener was started, not that the page was shown.
    return true;
}

bool Application::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty())
        return false;
    ReapEndedChildren();
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the argument list by this null pointer.
    arguments.push_back(nullptr);
#ifdef __EMSCRIPTEN__
    // A web page starts no programs: its addresses open through the URL handler.
    Log::Error("Application: a web page cannot start " + argv[0]);
    return false;
#else
    pid_t child = 0;
    int result = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (result != 0) {
        // posix_spawnp returns its error number instead of setting errno, so the result itself is
        // translated.
        Log::Error("Application: cannot start " + argv[0] + ": " + std::strerror(result));
        return false;
    }
    children.push_back(child);
    return true;
#endif
}

void Application::ReapEndedChildren() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed without
    // blocking; an ended child's id or -1 drops the entry.
    std::erase_if(children, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void Application::MoveTaskToBack() {
    if (moveTaskToBack)
        moveTaskToBack();
    else
        Log::Info("Application: MoveTaskToBack has no window to minimise");
}

} // namespace hex::engine
