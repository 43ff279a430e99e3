#include "app/WindowMemory.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace hex::app {

namespace {

constexpr std::size_t kMaxFileBytes = 4096;

} // namespace

WindowMemory::WindowMemory(std::filesystem::path stateFolder, std::filesystem::path oldFolder)
    : file(std::move(stateFolder) / kFileName) {
    if (!oldFolder.empty() && oldFolder / kFileName != file)
        oldFile = std::move(oldFolder) / kFileName;
}

std::optional<engine::WindowPlacement> WindowMemory::Load() const {
    std::error_code missing;
    std::filesystem::path read = file;
    if (!std::filesystem::exists(read, missing)) {
        if (oldFile.empty() || !std::filesystem::exists(oldFile, missing))
            return std::nullopt;
        read = oldFile;
    }
    auto text = engine::Resources::ReadFile(read, kMaxFileBytes);
    auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    try {
        engine::WindowPlacement placement;
        placement.width = json.at("width").get<int>();
        placement.height = json.at("height").get<int>();
        placement.x = json.at("x").get<int>();
        placement.y = json.at("y").get<int>();
        placement.positioned = true;
        placement.fullscreen = json.at("fullscreen").get<bool>();
        if (placement.width > 0 && placement.height > 0)
            return placement;
    } catch (const nlohmann::json::exception&) {
    }
    engine::Log::Warning("Window: " + read.string() +
                         " is not a window placement; the window opens at its default size");
    return std::nullopt;
}

bool WindowMemory::Save(const engine::WindowPlacement& placement) const {
    const nlohmann::json json = {{"width", placement.width},
                                 {"height", placement.height},
                                 {"x", placement.x},
                                 {"y", placement.y},
                                 {"fullscreen", placement.fullscreen}};
    std::filesystem::path written = file;
    written += ".new";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    {
        std::ofstream out(written, std::ios::trunc);
        out << json.dump() << '\n';
        out.flush();
        if (!out) {
            engine::Log::Error("Window: cannot write " + written.string());
            return false;
        }
    }
    std::filesystem::rename(written, file, error);
    if (error) {
        engine::Log::Error("Window: cannot replace " + file.string() + ": " + error.message());
        return false;
    }
    if (!oldFile.empty())
        std::filesystem::remove(oldFile, error);
    return true;
}

engine::WindowOptions
DesktopWindowOptions(const AppOptions& options,
                     const std::optional<engine::WindowPlacement>& remembered) {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.renderer = options.renderer;
    if (remembered) {
        if (!options.windowGiven) {
            window.width = remembered->width;
            window.height = remembered->height;
        }
        window.positioned = remembered->positioned;
        window.x = remembered->x;
        window.y = remembered->y;
        window.fullscreen = window.fullscreen || remembered->fullscreen;
    }
    return window;
}

} // namespace hex::app
