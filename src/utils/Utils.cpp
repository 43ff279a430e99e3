/*
 * Offers static helpers for random numbers, time, text, files, pictures and the list of installed
 * packages. Random numbers and time come from the current engine, so one must exist before those
 * calls. File and picture helpers log a failure and return nothing about it, so a caller that
 * needs the outcome has to check for itself. The one piece of shared state is
 * allInstalledPackages: GetAllPackages fills it and IsPackageInstalled only searches it, so
 * lookups before the first fill find nothing.
 */
#include "utils/Utils.h"

#include "platform/device/Device.h"
#include "platform/device/FileWrite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Md5.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/WebClient.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace hex::utils {

std::vector<std::string> Utils::allInstalledPackages;

namespace {

// The range from tab to carriage return covers the five ASCII control characters 9 to 13, whatever
// the locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int Utils::GetRandomInt(int max) {
    return engine::Engine::Current().GetRandom().Range(0, max);
}

std::int64_t Utils::GetUnixTime() {
    return engine::Engine::Current().GetClock().UnixSeconds();
}

// The number must use up the whole trimmed text: " +42 " gives 42, while "42px", an empty text and
// 2147483648, which overflows int, give defVal.
int Utils::ParserInt(std::string_view text, int defVal) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would pass, since from_chars would accept the "-5" that is left.
        if (text.starts_with('-'))
            return defVal;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return defVal;
    return value;
}

std::optional<std::vector<std::string>> Utils::SplitStr(std::string_view str) {
    if (str.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = str.find(',', start)) != std::string_view::npos;
         start = comma + 1) {
        parts.emplace_back(str.substr(start, comma - start));
    }
    // The rest after the last comma is added even when empty, so "a," gives two parts and "a,,b"
    // gives three.
    parts.emplace_back(str.substr(start));
    return parts;
}

std::string Utils::Md5Sum(std::string_view strToEncrypt) {
    engine::Md5 md5;
    md5.Add(strToEncrypt);
    std::string text = md5.FinishHex();
    // An empty digest is replaced by 32 zeros, so callers get the usual length in either case.
    if (text.empty()) {
        engine::Log::Error("Md5Sum: the MD5 digest is unavailable");
        return std::string(32, '0');
    }
    return text;
}

void Utils::CreateFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports through `ec` instead of throwing; a folder that already
    // exists is no error.
    std::filesystem::create_directories(path, ec);
    if (ec)
        engine::Log::Error("CreateFolder " + path + ": " + ec.message());
}

void Utils::CreateFile(const std::string& filePath, std::span<const std::uint8_t> content) {
    engine::Log::Info("CreateFile file path = " + filePath);
    std::size_t slash = filePath.rfind('/');
    // A bare file name has no folder part, and then no folder is created.
    std::string folder = slash == std::string::npos ? std::string() : filePath.substr(0, slash);
    engine::Log::Info("CreateFile folder = " + folder);
    if (!folder.empty())
        CreateFolder(folder);
    std::string error;
    if (!device::WriteFileAtomically(filePath, content, error)) {
        engine::Log::Error("CreateFile: " + error);
    }
}

bool Utils::isFileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

engine::Routine Utils::SetTexture(engine::Handle<engine::Image> image,
                                  std::string textureLocalUrl) {
    if (textureLocalUrl.find("file:///") == std::string::npos)
        textureLocalUrl = "file:///" + textureLocalUrl;
    if (!image)
        co_return;
    std::unique_ptr<engine::WebRequest> request = image->GetEngine().GetWeb().Get(textureLocalUrl);
    // Waits frame by frame, so the game keeps running while the request is under way.
    while (!request->IsDone())
        co_await engine::NextFrame();
    if (!request->Error().empty()) {
        engine::Log::Error("SetTexture " + textureLocalUrl + ": " + request->Error());
        co_return;
    }
    // The sprite library reads the picture itself (and logs one it cannot read); a sprite
    // covers its whole picture.
    std::optional<std::filesystem::path> file =
        engine::Resources::PathOfFileAddress(textureLocalUrl);
    // The image is tested a second time because it may have been destroyed during the wait.
    if (!file || !image)
        co_return;
    if (const engine::Sprite* sprite = image->GetEngine().GetSprites().GetFile(file->string()))
        image->sprite = sprite;
}

bool Utils::IsPackageInstalled(std::string_view packageName) {
    return std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) !=
           allInstalledPackages.end();
}

const std::vector<std::string>& Utils::GetAllPackages() {
    // Cleared first, so without a device the result is empty rather than a leftover. The returned
    // reference is to the shared list, which the next call changes.
    allInstalledPackages.clear();
    if (device::Device::HasCurrent()) {
        allInstalledPackages = device::Device::Current().Packages().GetInstalledApplications();
    }
    return allInstalledPackages;
}

} // namespace hex::utils
