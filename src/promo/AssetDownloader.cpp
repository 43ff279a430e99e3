/*
 * Fetches pictures one by one and keeps them in a bounded cache on disk. StartDownload queues a
 * task and DownloadAsset starts the front one; the body streams into a temporary file while a
 * Check watches it, then OnDownlaodCompleted judges the answer, makes room and starts the commit
 * on another thread. Update notices that the commit has ended and calls Finish, which runs the
 * callback and starts the next task. `isRunning` stays true from the start to Finish, so
 * `currentTask`, `check` and `commit` belong to one task at a time.
 */
#include "promo/AssetDownloader.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Md5.h"
#include "platform/engine/services/WebClient.h"
#include "promo/PromoText.h"
#include "promo/SelfAdDefine.h"
#include "utils/Utils.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <vector>

namespace hex::promo {

namespace {

namespace Log = engine::Log;

// The suffix makes the name longer than 32 characters, so IsCacheName fails and an unfinished file
// is neither counted nor evicted by MakeRoom.
constexpr std::string_view kTemporarySuffix = ".download";
constexpr std::size_t kLoggedBody = 96;
// Enough of the start of a JPEG to reach its frame header past the usual metadata.
constexpr std::size_t kKeptHead = 64 * 1024;
// A small file can still decode to a huge picture; promotion pictures are far smaller.
constexpr std::uint32_t kMaxSide = 4096;

// The shape of an MD5 digest in lowercase hex. Eviction and removal rest on this test, so files
// with other names in the same folder are left alone.
bool IsCacheName(std::string_view name) {
    return name.size() == 32 &&
           name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The caller checks that the bytes read lie within `bytes`. The cast stops a byte above 0x7f from
// being sign-extended over the higher bits: 0x01 0x80 gives 256 + 128 = 384.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Width and height from a PNG's header chunk or a JPEG's frame header; none when the body
// does not start as either, or the size is not within the first bytes.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PictureSize(std::string_view head) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    if (head.starts_with(kPng)) {
        // The 8-byte signature is followed by a 4-byte length, the type at 12, the width at 16 and
        // the height at 20, so 24 bytes are needed.
        if (head.size() < 24 || head.substr(12, 4) != "IHDR")
            return std::nullopt;
        return std::pair(BigEndian(head, 16, 4), BigEndian(head, 20, 4));
    }
    if (!head.starts_with("\xff\xd8"))
        return std::nullopt;
    // Walk the JPEG's segments to the first start-of-frame marker (C0..CF but C4, C8, CC).
    for (std::size_t at = 2; at + 9 < head.size();) {
        if (static_cast<unsigned char>(head[at]) != 0xff)
            return std::nullopt;
        auto marker = static_cast<unsigned char>(head[at + 1]);
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            // After the marker come 2 bytes of length and 1 of precision, then the height at 5 and
            // the width at 7, hence the swapped reads.
            return std::pair(BigEndian(head, at + 7, 2), BigEndian(head, at + 5, 2));
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20. Even a length of 0 moves on by 2, so the walk ends.
        at += 2 + BigEndian(head, at + 2, 2);
    }
    return std::nullopt;
}

} // namespace

// What is learnt about a body while it streams: its first bytes and its MD5.
struct AssetDownloader::Check {
    std::string head;
    engine::Md5 md5;

    void See(std::span<const std::byte> bytes) {
        // The inner min keeps the subtraction from wrapping once the head is full. With 60000
        // bytes kept, a block of 16384 adds 5536; the digest still covers the whole block.
        std::size_t keep = std::min(kKeptHead - std::min(kKeptHead, head.size()), bytes.size());
        head.append(reinterpret_cast<const char*>(bytes.data()), keep);
        md5.Add(bytes);
    }
    std::string DigestBase64() { return md5.FinishBase64(); }
};

// A sync still running is waited for, so its file is whole when the game ends; a download
// still streaming is cancelled and its temporary file removed.
AssetDownloader::~AssetDownloader() {
    // Leaving early is enough during a sync: the future comes from std::async, and its destructor
    // blocks until the thread is done.
    if (!isRunning || commit.valid() || !request)
        return;
    std::filesystem::path temporary = request->BodyFile();
    request.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
}

void AssetDownloader::Awake() {
    RemoveLeftovers();
    MakeRoom({}, 0);
}

std::filesystem::path AssetDownloader::CachePath(std::string_view url) {
    // An empty digest would leave the path ending in the folder separator, with an empty
    // filename(); DownloadAsset tests for that.
    return GetEngine().GetApplication().PersistentDataPath() / utils::Utils::Md5Sum(url);
}

std::filesystem::path AssetDownloader::TemporaryPath(std::string_view url) {
    std::filesystem::path path = CachePath(url);
    path += kTemporarySuffix;
    return path;
}

void AssetDownloader::RemoveLeftovers() {
    std::error_code error;
    const std::filesystem::path& folder = GetEngine().GetApplication().PersistentDataPath();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(kTemporarySuffix) &&
            IsCacheName(std::string_view(name).substr(0, name.size() - kTemporarySuffix.size()))) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
            Log::Info("AssetDownloader removed an unfinished download: " + name);
        }
    }
}

void AssetDownloader::StartDownload(std::string url, Callback callback) {
    taskList.emplace_back(std::move(url), std::move(callback));
    DownloadAsset();
}

void AssetDownloader::DownloadAsset() {
    // A callback may queue more; the loop re-reads the state after each one.
    while (!isRunning && !taskList.empty()) {
        currentTask = std::move(taskList.front());
        taskList.pop_front();
        const std::string& url = currentTask.first;
        if (CachePath(url).filename().empty()) {
            Log::Error("AssetDownloader: no cache name for " + url +
                       " without an MD5 digest; skipped");
            continue;
        }
        isRunning = true;
        check = std::make_shared<Check>();
        request = GetEngine().GetWeb().Download(
            url, TemporaryPath(url), SelfAdDefine::Settings().picture,
            [this](const engine::WebRequest& done) { OnDownlaodCompleted(done); });
        // The observer shares ownership of the Check, so it stays valid after Finish resets the
        // member.
        request->SetBodyObserver(
            [seen = check](std::span<const std::byte> bytes) { seen->See(bytes); });
        Log::Info("AssetDownloader start download: " + url);
    }
}

std::string AssetDownloader::Refusal(const engine::WebRequest& done) const {
    if (done.BodySize() == 0)
        return "the answer has no body";
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size = PictureSize(check->head);
    if (!size)
        return "the body is no PNG or JPEG picture: " + LogPrefix(check->head, 24);
    if (size->first == 0 || size->second == 0 || size->first > kMaxSide ||
        size->second > kMaxSide) {
        return "the picture is " + std::to_string(size->first) + " x " +
               std::to_string(size->second) + ", larger than " + std::to_string(kMaxSide) +
               " on a side";
    }
    std::string_view announced = done.Header("Content-MD5");
    // An answer that announces no digest is accepted without this check; otherwise the two are
    // compared as Base64 text.
    if (!announced.empty()) {
        std::string actual = check->DigestBase64();
        if (announced != actual)
            return "Content-MD5 " + LogPrefix(announced, 32) + " does not match " + actual;
    }
    return {};
}

void AssetDownloader::OnDownlaodCompleted(const engine::WebRequest& done) {
    const std::string url = currentTask.first;
    const std::filesystem::path temporary = TemporaryPath(url);
    Log::Info("AssetDownloader state: " +
              (done.Error().empty() ? std::string("Finished") : "Error " + done.Error()));
    std::string refusal;
    if (!done.Error().empty()) {
        refusal = done.Error();
    } else if (done.StatusCode() < 200 || done.StatusCode() >= 300) {
        Log::Warning("Request finished Successfully, but the server sent an error. Status Code: " +
                     std::to_string(done.StatusCode()) + "-" + LogPrefix(done.StatusText(), 40) +
                     " Message: " + LogPrefix(check->head, kLoggedBody));
        refusal = "status " + std::to_string(done.StatusCode());
    } else {
        refusal = Refusal(done);
    }
    // Room is made only for a body that passed, so a failed download evicts nothing.
    if (refusal.empty())
        refusal = MakeRoom(CachePath(url), done.BodySize());
    if (!refusal.empty())
        return Finish(refusal);
    // Both paths are captured by value and `this` is not, so the thread touches no member. The
    // returned text, empty on success, reaches Finish through the future.
    commit = std::async(std::launch::async, [temporary, path = CachePath(url)] {
        std::string error;
        device::CommitFile(temporary, path, error);
        return error;
    });
}

void AssetDownloader::Update() {
    // A zero wait only polls and does not hold up the frame. get() leaves the future invalid, so
    // Finish runs once per commit.
    if (commit.valid() && commit.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Finish(commit.get());
    }
}

void AssetDownloader::Finish(const std::string& refusal) {
    const std::string url = currentTask.first;
    if (!refusal.empty()) {
        std::error_code ignored;
        std::filesystem::remove(TemporaryPath(url), ignored);
        Log::Warning("AssetDownloader dropped " + url + ": " + refusal);
    }
    // The callback is moved out and the state cleared before it runs, so it may call StartDownload
    // and get a download going at once; the DownloadAsset below then finds `isRunning` set and
    // returns. On a refusal it is dropped uncalled.
    Callback callback = refusal.empty() ? std::move(currentTask.second) : Callback();
    currentTask = {};
    check.reset();
    isRunning = false;
    if (callback)
        callback(CachePath(url).string());
    // The finished request is released when the next one replaces it.
    DownloadAsset();
}

bool AssetDownloader::IsAssetCached(std::string_view url) {
    return utils::Utils::isFileExists(CachePath(url).string());
}

std::string AssetDownloader::GetCachedAssetFilePath(std::string_view url) {
    std::filesystem::path path = CachePath(url);
    return utils::Utils::isFileExists(path.string()) ? path.string() : std::string();
}

std::string AssetDownloader::MakeRoom(const std::filesystem::path& incoming,
                                      std::uintmax_t incomingBytes) {
    struct Held {
        std::filesystem::file_time_type written;
        std::filesystem::path path;
        std::uintmax_t bytes;
    };
    const PromoSettings& settings = SelfAdDefine::Settings();
    // The incoming file counts from the start, and an older one of the same name is skipped below,
    // so a replacement is not counted twice.
    std::uintmax_t bytes = incomingBytes;
    std::size_t files = incoming.empty() ? 0 : 1;
    std::vector<Held> evictable;
    std::error_code error;
    const std::filesystem::path& folder = GetEngine().GetApplication().PersistentDataPath();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::error_code failed;
        if (!IsCacheName(name) || entry.path() == incoming ||
            entry.symlink_status(failed).type() != std::filesystem::file_type::regular) {
            continue;
        }
        std::uintmax_t size = entry.file_size(failed);
        std::filesystem::file_time_type written = entry.last_write_time(failed);
        if (failed)
            continue;
        bytes += size;
        ++files;
        // Shown files count toward the bound but cannot be evicted, which is why room may not be
        // found.
        if (!shown.contains(name))
            evictable.push_back({written, entry.path(), size});
    }
    std::sort(evictable.begin(), evictable.end(),
              [](const Held& a, const Held& b) { return a.written < b.written; });
    // With a bound of 100 bytes, files of 40 and 50 and an incoming 30 make 120; if the 40 is
    // older, dropping it gives 80 and the loop stops. A file that cannot be removed stays in the
    // totals.
    for (const Held& old : evictable) {
        if (bytes <= settings.cacheBytes && files <= settings.cacheFiles)
            break;
        std::error_code failed;
        if (!std::filesystem::remove(old.path, failed))
            continue;
        bytes -= old.bytes;
        --files;
        Log::Info("AssetDownloader evicted " + old.path.filename().string() + " (" +
                  std::to_string(old.bytes) + " bytes) to keep the cache within its bound");
    }
    if (bytes <= settings.cacheBytes && files <= settings.cacheFiles)
        return {};
    return "the picture cache would hold " + std::to_string(files) + " files, " +
           std::to_string(bytes) + " bytes with pictures on screen (bound " +
           std::to_string(settings.cacheFiles) + " files, " + std::to_string(settings.cacheBytes) +
           " bytes)";
}

std::string AssetDownloader::CacheName(std::string_view path) {
    std::filesystem::path file(path);
    std::string name = file.filename().string();
    // Paths are compared by their parts, not on disk, so a subfolder or another spelling of the
    // same folder does not match.
    if (file.parent_path() != GetEngine().GetApplication().PersistentDataPath() ||
        !IsCacheName(name)) {
        return {};
    }
    return name;
}

void AssetDownloader::MarkShown(std::string_view path) {
    std::string name = CacheName(path);
    if (!name.empty())
        shown.insert(std::move(name));
}

void AssetDownloader::DropCachedFile(std::string_view path) {
    std::filesystem::path file(path);
    if (CacheName(path).empty())
        return;
    std::error_code ignored;
    if (std::filesystem::remove(file, ignored))
        Log::Warning("AssetDownloader removed a cached picture that does not decode: " +
                     file.string());
}

} // namespace hex::promo
