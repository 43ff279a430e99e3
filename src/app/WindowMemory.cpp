/*
 * Carries the window placement from one run to the next through a small JSON file. Load gives a
 * placement only if all five values pass their checks, and DesktopWindowOptions merges it with the
 * command line into the options the window opens with. Save writes through Replace, and only when
 * the text differs from what the file holds.
 */
#include "app/WindowMemory.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace hex::app {

namespace {

constexpr std::size_t kMaxFileBytes = 4096;
// A side smaller than this shows nothing playable, larger than this no display has.
constexpr int kLeastSide = 64;
constexpr int kMostSide = 16384;
// Offsets may be negative, since a display left of or above the main one has negative coordinates.
constexpr int kMostOffset = 65536;

// A whole number of the JSON text within [least, most]: a fraction, a number beyond `int`
// (given as an integer or as a float such as 4e58) or a non-number is none.
std::optional<int> WholeNumber(const nlohmann::json& json, const char* name, int least, int most) {
    const auto found = json.find(name);
    if (found == json.end())
        return std::nullopt;
    double value;
    if (found->is_number_integer())
        value = static_cast<double>(found->get<std::int64_t>());
    else if (found->is_number_unsigned())
        value = static_cast<double>(found->get<std::uint64_t>());
    else if (found->is_number_float())
        value = found->get<double>();
    else
        return std::nullopt;
    // The range test comes first because casting a double beyond int is undefined. Written as a
    // negation, it also turns away NaN. 800.0 passes, while 800.5 casts to 800, differs and gives
    // none.
    if (!(value >= least && value <= most) || value != static_cast<double>(static_cast<int>(value)))
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

WindowMemory::WindowMemory(std::filesystem::path stateFolder, std::filesystem::path oldFolder)
    : file(std::move(stateFolder) / kFileName) {
    // The paths are compared as written, without asking the file system. If they match, oldFile
    // stays empty, which keeps Save from deleting the file it has just written.
    if (!oldFolder.empty() && oldFolder / kFileName != file)
        oldFile = std::move(oldFolder) / kFileName;
}

std::optional<engine::WindowPlacement> WindowMemory::Load() const {
    std::error_code missing;
    std::filesystem::path read = file;
    // The old file counts only while the new one is absent; a damaged new file does not fall back
    // to it.
    if (!std::filesystem::exists(read, missing)) {
        if (oldFile.empty() || !std::filesystem::exists(oldFile, missing))
            return std::nullopt;
        read = oldFile;
    }
    auto text = engine::Resources::ReadFile(read, kMaxFileBytes);
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so ends at the warning below.
    const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (json.is_object()) {
        const auto width = WholeNumber(json, "width", kLeastSide, kMostSide);
        const auto height = WholeNumber(json, "height", kLeastSide, kMostSide);
        const auto x = WholeNumber(json, "x", -kMostOffset, kMostOffset);
        const auto y = WholeNumber(json, "y", -kMostOffset, kMostOffset);
        const auto fullscreen = json.find("fullscreen");
        if (width && height && x && y && fullscreen != json.end() && fullscreen->is_boolean())
            return engine::WindowPlacement{*x, *y, *width, *height, true, fullscreen->get<bool>()};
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
    const std::string text = json.dump() + '\n';
    // A window that did not move is not written again: one file write less on every quit.
    const bool unchanged = engine::Resources::ReadFile(file, kMaxFileBytes) == text;
    if (!unchanged && !Replace(text))
        return false;
    // Reached only once the new file holds the placement, so a failed write leaves the old file
    // readable.
    if (!oldFile.empty()) {
        std::error_code error;
        std::filesystem::remove(oldFile, error);
    }
    return true;
}

bool WindowMemory::Replace(const std::string& text) const {
    std::filesystem::path written = file;
    written += ".new";
    std::error_code error;
    // A failure here is not checked on its own: the stream below then cannot open and reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    {
        std::ofstream out(written, std::ios::trunc);
        out << text;
        // Flushing brings a late write error, such as a full disk, into the stream state before it
        // is tested. The block then closes the file ahead of the rename.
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
        // With 600 x 900 given and 800 x 1200 at (40, 30) remembered, the window is 600 x 900 at
        // (40, 30).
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
