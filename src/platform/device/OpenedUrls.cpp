/*
 * Keeps a growing list of opened addresses that spans runs. The constructor loads the earlier
 * entries, Add appends in memory, and Flush writes the whole list, old entries included.
 */
#include "platform/device/OpenedUrls.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hex::device {

OpenedUrls::OpenedUrls(std::filesystem::path dataFolder)
    : path(std::move(dataFolder) / kFileName) {
    // A later run goes on with the list of the earlier ones.
    std::ifstream file(path);
    if (!file)
        return;
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("OpenedUrls: \"" + path.string() + "\" is no list; starting afresh");
        return;
    }
    for (const auto& entry : json) {
        // The object test must come first, because `value` throws on other types. Its null default
        // makes a missing member fail the type test, so such entries are skipped and the reads
        // below find both members.
        if (entry.is_object() && entry.value("t", nlohmann::json()).is_number() &&
            entry.value("url", nlohmann::json()).is_string()) {
            entries.push_back({entry["t"].get<double>(), entry["url"].get<std::string>()});
        }
    }
}

void OpenedUrls::Add(double gameSeconds, std::string url) {
    entries.push_back({gameSeconds, std::move(url)});
    unwritten = true;
}

void OpenedUrls::Flush() {
    // Loading does not set the flag, so a run that opens nothing leaves the file untouched.
    if (!unwritten)
        return;
    unwritten = false;
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const Entry& entry : entries)
        json.push_back({{"t", entry.seconds}, {"url", entry.url}});
    std::string text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string error;
    if (!WriteTextAtomically(path, text, error)) {
        engine::Log::Error("OpenedUrls: " + error);
    }
}

} // namespace hex::device
