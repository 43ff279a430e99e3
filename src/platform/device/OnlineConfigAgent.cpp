/*
 * Serves named text parameters from a map that is filled from a cached copy at construction and
 * replaced by Refresh. Refresh picks the web client or the file system by the form of the source,
 * and both routes end in Apply, which checks the text and swaps the values. Only text that Apply
 * accepted is written to the cache, so a failed or malformed refresh leaves both the current
 * values and the cached ones as they were.
 */
#include "platform/device/OnlineConfigAgent.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Web.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace hex::device {

namespace {

bool IsWebAddress(std::string_view source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

} // namespace

SourceOnlineConfig::SourceOnlineConfig(std::string configSource, FetchText fetchText,
                                       std::filesystem::path dataFolder)
    : source(std::move(configSource)), fetch(std::move(fetchText)) {
    // The cache path stays empty here, which is what later turns SaveCache into a no-op.
    if (dataFolder.empty())
        return;
    cacheFile = dataFolder / kCacheFile;
    // The cached text goes through the same check as a fresh one, so a damaged cache is logged and
    // the values start out empty.
    if (std::optional<std::string> cached =
            engine::Resources::ReadDataFile(cacheFile, "Online config"))
        Apply(*cached, cacheFile.string());
}

void SourceOnlineConfig::Refresh() {
    if (source.empty()) {
        engine::Log::Info("Online config: no source given, so there are no online parameters");
        return;
    }
    if (IsWebAddress(source)) {
        if (!fetch) {
            engine::Log::Error("Online config: cannot fetch \"" + source +
                               "\" without a web client");
            return;
        }
        // The callback uses this object when the answer arrives, so the object must still exist
        // then. On failure the body carries the error text and must not reach Apply.
        fetch(source, [this](bool ok, std::string body) {
            if (ok) {
                if (Apply(body, source))
                    SaveCache(body);
                return;
            }
            engine::Log::Error("Online config: cannot fetch \"" + source + "\": " + body);
        });
        return;
    }
    // The same cap as a fetched configuration; a link to a device never ends.
    bool tooLarge = false;
    std::optional<std::string> text =
        engine::Resources::ReadFile(source, engine::WebOptions{}.maxBodyBytes, &tooLarge);
    if (!text) {
        engine::Log::Error(
            "Online config: cannot read \"" + source + "\"" +
            (tooLarge
                 ? " (larger than " + std::to_string(engine::WebOptions{}.maxBodyBytes) + " bytes)"
                 : std::string(" (not a readable file)")));
        return;
    }
    if (Apply(*text, source))
        SaveCache(*text);
}

bool SourceOnlineConfig::Apply(std::string_view text, std::string_view from) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("Online config: \"" + std::string(from) +
                           "\" is not a JSON object of names and texts; its values are not used");
        return false;
    }
    // Cleared only after the text proved to be an object, and then refilled completely, so a name
    // absent from the new text is gone. For example, {"a": "1", "b": 2} leaves just a, since b is
    // not a text.
    values.clear();
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string()) {
            engine::Log::Warning("Online config: \"" + name + "\" is not a text; ignored");
            continue;
        }
        values[name] = value.get<std::string>();
    }
    engine::Log::Info("Online config: " + std::to_string(values.size()) + " parameters from \"" +
                      std::string(from) + "\"");
    return true;
}

void SourceOnlineConfig::SaveCache(std::string_view text) const {
    if (cacheFile.empty())
        return;
    std::string error;
    if (!WriteFileAtomically(
            cacheFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error))
        engine::Log::Error("Online config: cannot keep the values: " + error);
}

// An unknown name and a name whose value is an empty text give the same result; only the map could
// tell them apart.
std::string SourceOnlineConfig::GetConfigParams(std::string_view name) const {
    auto found = values.find(name);
    std::string value = found == values.end() ? std::string() : found->second;
    if (debug)
        engine::Log::Info("Online config: \"" + std::string(name) + "\" = \"" + value + "\"");
    return value;
}

} // namespace hex::device
