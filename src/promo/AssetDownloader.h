#pragma once

#include "data/Singleton.h"
#include "platform/engine/services/Web.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace hex::promo {

// Downloads promotion pictures one at a time, first in first out, into the persistent data
// folder under the MD5 of the queued address. A body streams to a temporary file and becomes
// the cache file only when it is a whole 2xx answer within the size cap that matches its
// Content-MD5 (when sent) and starts as a PNG or JPEG does; only then does the task's
// callback get the path. Anything else leaves no file and no callback, and the next task runs.
// The cache stays within the settings' bound in bytes and files: the oldest cache files go
// first, never one shown in this run; a picture that finds no room is not kept.
class AssetDownloader : public data::Singleton<AssetDownloader> {
public:
    using Callback = std::function<void(const std::string& path)>;
    using Task = std::pair<std::string, Callback>;

    AssetDownloader() = default;
    // A copy starts idle: the transfer in flight stays with the original.
    AssetDownloader(const AssetDownloader& other) : Singleton(other) {}
    ~AssetDownloader() override;

    std::deque<Task> taskList;
    bool isRunning = false;
    Task currentTask;

    void StartDownload(std::string url, Callback callback);
    void DownloadAsset();
    bool IsAssetCached(std::string_view url);
    // The cache file's path when it exists, otherwise "".
    std::string GetCachedAssetFilePath(std::string_view url);
    // A cached picture that turned out not to decode: removed, so a later run fetches it
    // again. Paths outside the cache are left alone.
    void DropCachedFile(std::string_view path);
    // A cache file on screen: kept for the rest of the run.
    void MarkShown(std::string_view path);

    // The cache file of `url`, whether it exists or not.
    std::filesystem::path CachePath(std::string_view url);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Check;

    void OnDownlaodCompleted(const engine::WebRequest& request);
    // Ends the current task: on success (`refusal` empty) its callback gets the cache file.
    void Finish(const std::string& refusal);
    // Why the finished body may not be cached; empty when it may.
    std::string Refusal(const engine::WebRequest& request) const;
    std::filesystem::path TemporaryPath(std::string_view url);
    void RemoveLeftovers();
    // Removes the oldest cache files not shown until `incoming` (a file of `incomingBytes`
    // that replaces any of that name; empty for none) fits the bound. Why it does not fit,
    // empty when it does.
    std::string MakeRoom(const std::filesystem::path& incoming, std::uintmax_t incomingBytes);
    // A cache file's name when `path` is one, otherwise "".
    std::string CacheName(std::string_view path);

    std::unique_ptr<engine::WebRequest> request;
    std::shared_ptr<Check> check;
    // Syncing a large file can take longer than a frame, so it runs beside the game; the
    // task ends in the first frame after it is done. Its result is the error, "" on success.
    std::future<std::string> commit;
    std::set<std::string> shown;
};

} // namespace hex::promo
