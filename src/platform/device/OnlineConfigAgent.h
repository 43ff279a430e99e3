#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hex::device {

// The online-configuration agent of the analytics service: named text values fetched once.
class OnlineConfigAgent {
public:
    virtual ~OnlineConfigAgent() = default;
    virtual void Refresh() = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    // Empty for a name it has no value for.
    virtual std::string GetConfigParams(std::string_view name) const = 0;
};

// Gets the text at an http(s) address and hands it to `done` on the main thread
// (`ok` false with the error text as `body` when it failed).
using FetchText = std::function<void(const std::string& address,
                                     std::function<void(bool ok, std::string body)> done)>;

// The simulated agent: its values are one JSON object of names and texts, read from a file
// or an http(s) address. Given a data folder, it keeps the last good values there, as a
// real agent does, and starts from them until a refresh brings new ones.
class SourceOnlineConfig : public OnlineConfigAgent {
public:
    static constexpr const char* kCacheFile = "online-config.json";

    SourceOnlineConfig(std::string source, FetchText fetchText,
                       std::filesystem::path dataFolder = {});
    void Refresh() override;
    void SetDebugMode(bool enabled) override { debug = enabled; }
    std::string GetConfigParams(std::string_view name) const override;

private:
    // False, with a log line, when `text` is not an object of names and texts.
    bool Apply(std::string_view text, std::string_view from);
    void SaveCache(std::string_view text) const;

    std::string source;
    FetchText fetch;
    std::filesystem::path cacheFile;
    bool debug = false;
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace hex::device
