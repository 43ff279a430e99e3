/*
 * Fetches the promotion configuration, turns it into icon and app records, and answers which of
 * them can be shown. Init starts FetchConfig, which parses the answer and adds the records one by
 * one; each record asks the downloader for its picture and counts as loaded once that is cached.
 * The queries read the same two lists, so their answers grow as downloads end. IsShowAd also needs
 * `inited`, which is set only after a configuration was read to its end.
 */
#include "promo/SelfAd.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/EventBus.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/WebClient.h"
#include "promo/AdRewardBoard.h"
#include "promo/AssetDownloader.h"
#include "promo/JsonSelfAd.h"
#include "promo/PromoText.h"
#include "promo/SelfAdDefine.h"
#include "promo/WeightedPick.h"
#include "utils/Utils.h"

namespace hex::promo {

namespace {
namespace Log = engine::Log;
}

// The lists hold shared pointers, so the copy shares its records with the original and sees their
// downloads finish. fetchStarted and the request are left at their defaults, so Init on the copy
// starts a fetch of its own.
SelfAd::SelfAd(const SelfAd& other)
    : Singleton(other), selfAdIconList(other.selfAdIconList),
      selfAdUnitList(other.selfAdUnitList), inited(other.inited), confUrl(other.confUrl) {}

SelfAd::~SelfAd() = default;

// The address is stored before the routine starts, because FetchConfig reads it through
// ConfigAddress. A later call still replaces confUrl but starts nothing.
void SelfAd::Init(std::string configurationUrl) {
    confUrl = std::move(configurationUrl);
    if (fetchStarted)
        return;
    fetchStarted = true;
    StartRoutine(FetchConfig());
}

std::string SelfAd::ConfigAddress() const {
    std::string address = confUrl;
    if (address.empty() && !SelfAdDefine::conf_url().empty()) {
        address = SelfAdDefine::conf_url() + std::string(engine::Application::kPackageId) + ".conf";
    }
    if (address.empty())
        return {};
    // The parameter joins a query that is already there: at Unix time 1000 "a.conf" becomes
    // "a.conf?r=1000" and "a.conf?x=1" becomes "a.conf?x=1&r=1000". The changing number keeps an
    // older cached answer from matching the address.
    address += address.find('?') == std::string::npos ? "?r=" : "&r=";
    return address + std::to_string(utils::Utils::GetUnixTime());
}

engine::Routine SelfAd::FetchConfig() {
    std::string address = ConfigAddress();
    if (address.empty()) {
        Log::Info("SelfAd: no promotion server is set; no promotion this run");
        co_return;
    }
    request = GetEngine().GetWeb().Get(address, SelfAdDefine::Settings().catalogue, {});
    while (!request->IsDone())
        co_await engine::WaitForSeconds(0.1f);
    // An empty body counts as a failure even with a good status, since there would be nothing to
    // parse. The log prefers the request's own error and falls back to status and size.
    if (!request->Error().empty() || request->BodySize() == 0 || !request->Succeeded()) {
        Log::Error("SelfAd FetchConfig " + address + " failed: " +
                   (!request->Error().empty()
                        ? request->Error()
                        : "status " + std::to_string(request->StatusCode()) + ", " +
                              std::to_string(request->BodySize()) + " bytes"));
        co_return;
    }
    Log::Info("SelfAd FetchConfig got " + std::to_string(request->BodySize()) +
              " bytes: " + LogPrefix(request->Text()));
    // The parsed configuration owns its strings, so the request and its body can be released
    // before the records are built.
    JsonSelfAd config = JsonSelfAd::Parse(request->Text());
    request.reset();
    co_await engine::NextFrame();
    // Gives up at once only when nothing was read before the error. A partly read configuration
    // goes on, and a complete one with empty lists is no error.
    if (config.icon.empty() && config.app.empty() && !config.Complete()) {
        Log::Error("SelfAd: the promotion configuration cannot be read: " + config.problem);
        co_return;
    }
    // Refreshes the package list before AddApp asks, app by app, whether each is installed.
    RefreshInstalled();
    selfAdIconList.clear();
    // One record per fixed step spreads the cache lookups and download starts over time. `config`
    // lives in the routine's frame, so `entry` stays valid across each wait.
    for (const SelfAdEntry& entry : config.icon) {
        AddIcon(entry);
        co_await engine::WaitForFixedStep();
    }
    for (const JsonSelfAdJsonApp& app : config.app) {
        AddApp(app);
        co_await engine::WaitForFixedStep();
    }
    // With two good icons followed by a bad app entry, both icons are recorded and their pictures
    // requested, but `inited` is not set and IsShowAd stays false.
    if (!config.Complete()) {
        Log::Error("SelfAd: the promotion configuration stops at a bad entry (" +
                   config.problem + "); no promotion this run");
        co_return;
    }
    // The comparison is exact: "True" or "1" leaves the promotion off.
    inited = config.show == "true";
    Log::Info(std::string("SelfAd inited = ") + (inited ? "true" : "false"));
    // Comes last, when the lists are filled and `inited` is decided; pictures may still be
    // downloading.
    if (AdRewardBoard* board = AdRewardBoard::Instance())
        board->InitAds();
}

void SelfAd::AddIcon(const SelfAdEntry& entry) {
    auto icon = std::make_shared<SelfAdIconData>();
    icon->icon = entry.file;
    icon->iconUrl = SelfAdDefine::icon_url() + entry.file;
    icon->priority = entry.priority;
    icon->id = entry.id;
    // The fetch gets its own share of the record and the list takes the original, so both work on
    // one object and a finished download shows up in the list.
    FetchPicture(icon);
    selfAdIconList.push_back(std::move(icon));
}

void SelfAd::AddApp(const JsonSelfAdJsonApp& json) {
    auto app = std::make_shared<SelfAdUnitData>();
    app->url = json.url;
    app->priority = json.priority;
    app->id = json.id;
    app->title = json.title;
    app->desc = json.desc;
    app->reward = json.reward;
    // An app without an id can't be looked up, so it counts as not installed and stays eligible.
    app->packageInstalled = !app->id.empty() && utils::Utils::IsPackageInstalled(app->id);
    for (const SelfAdEntry& picture : json.portrait_pic) {
        auto asset = std::make_shared<SelfAdUnitAsset>();
        asset->assetName = picture.file;
        asset->assetUrl = SelfAdDefine::pic_url() + picture.file;
        asset->priority = picture.priority;
        FetchPicture(asset);
        app->assetsPortrait.push_back(std::move(asset));
    }
    selfAdUnitList.push_back(std::move(app));
}

namespace {

// The record's address becomes the cached file's path once the picture is in the cache, at
// once or when its download ends; `arrived` then runs for a downloaded one.
template <class Record>
void FetchInto(std::shared_ptr<Record> record, std::string Record::*address,
               void (*arrived)(const Record&)) {
    // Without a downloader the record keeps its remote address and isLoaded stays false, so it is
    // never offered.
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (!downloader)
        return;
    std::string cached = downloader->GetCachedAssetFilePath((*record).*address);
    if (!cached.empty()) {
        (*record).*address = cached;
        record->isLoaded = true;
        return;
    }
    // The callback holds the record weakly: a pending download doesn't keep a dropped record
    // alive, and when it ends after the list was cleared it does nothing.
    downloader->StartDownload((*record).*address,
                              [weak = std::weak_ptr(record), address, arrived](
                                  const std::string& path) {
                                  std::shared_ptr<Record> loaded = weak.lock();
                                  if (!loaded)
                                      return;
                                  (*loaded).*address = path;
                                  // Set after the path and before `arrived`, so whoever hears the
                                  // announcement finds a loaded record with a local path.
                                  loaded->isLoaded = true;
                                  if (arrived)
                                      arrived(*loaded);
                              });
}

void AnnounceIcon(const SelfAdIconData& icon) {
    engine::Engine::Current().GetEvents().Broadcast(SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED,
                                                    icon);
}

} // namespace

void SelfAd::FetchPicture(std::shared_ptr<SelfAdIconData> icon) {
    FetchInto(std::move(icon), &SelfAdIconData::iconUrl, &AnnounceIcon);
}

// Record is spelled out because the nullptr gives the compiler nothing to deduce it from. App
// pictures arrive without an event.
void SelfAd::FetchPicture(std::shared_ptr<SelfAdUnitAsset> asset) {
    FetchInto<SelfAdUnitAsset>(std::move(asset), &SelfAdUnitAsset::assetUrl, nullptr);
}

// Needs at least one loaded icon and one loaded app, but they need not belong together.
bool SelfAd::IsShowAd() const {
    if (!inited)
        return false;
    bool iconLoaded = std::any_of(selfAdIconList.begin(), selfAdIconList.end(),
                                  [](const auto& icon) { return icon->isLoaded; });
    bool appLoaded = std::any_of(selfAdUnitList.begin(), selfAdUnitList.end(),
                                 [](const auto& app) { return app->IsLoaded(); });
    return iconLoaded && appLoaded;
}

// An empty appId accepts icons of every app; otherwise the ids must be equal, which also rules out
// icons without an id. With needAdUnit, an icon for "a" is skipped until app "a" is loaded, while
// one without an id passes, as it can lead to a random app. Null when no icon is left.
std::shared_ptr<SelfAdIconData> SelfAd::GetRandomIcon(std::string_view appId,
                                                      bool needAdUnit) const {
    WeightedPick<std::shared_ptr<SelfAdIconData>> pick;
    for (const auto& icon : selfAdIconList) {
        if ((!appId.empty() && icon->id != appId) || !icon->isLoaded)
            continue;
        if (!icon->id.empty() && needAdUnit && !GetAdUnitByBundleId(icon->id, selfAdUnitList))
            continue;
        pick.Add(icon->priority, icon);
    }
    return pick.Draw().value_or(nullptr);
}

// The first loaded match wins, so of two apps with one id the later is reached only while the
// earlier isn't loaded.
std::shared_ptr<SelfAdUnitData> SelfAd::GetAdUnitByBundleId(std::string_view bundleId,
                                                            const SelfAdUnitList& apps) {
    for (const auto& app : apps) {
        if (app->IsLoaded() && app->id == bundleId)
            return app;
    }
    return nullptr;
}

// Apps that aren't loaded are left out before the draw, so their priority has no influence on it.
// Null when none is loaded.
std::shared_ptr<SelfAdUnitData> SelfAd::GetRandomAdUnit(const SelfAdUnitList& apps) {
    WeightedPick<std::shared_ptr<SelfAdUnitData>> pick;
    for (const auto& app : apps) {
        bool loaded = app->IsLoaded();
        if (loaded)
            pick.Add(app->priority, app);
        Log::Info(std::string("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = ") +
                  (loaded ? "True" : "False") + ", total = " + std::to_string(pick.Total()));
    }
    return pick.Draw().value_or(nullptr);
}

// adType doesn't filter anything; it is passed on as the source named in the link's referrer. The
// unnamed flag is ignored.
std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(std::string_view adType, bool) const {
    std::shared_ptr<SelfAdUnitData> app = GetRandomAdUnit(selfAdUnitList);
    return app ? app->GetAdAsset(adType) : std::nullopt;
}

// An icon with an id leads to that app or to nothing, never to another app; one without an id
// leads to a random one. The icon's file name becomes the source in the referrer.
std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const SelfAdIconData& icon, bool) const {
    std::shared_ptr<SelfAdUnitData> app = icon.id.empty()
                                              ? GetRandomAdUnit(selfAdUnitList)
                                              : GetAdUnitByBundleId(icon.id, selfAdUnitList);
    return app ? app->GetAdAsset(icon.icon) : std::nullopt;
}

// Affects the next draw at once, because IsLoaded is false for an installed app.
void SelfAd::RefreshInstalled() {
    utils::Utils::GetAllPackages();
    for (const auto& app : selfAdUnitList)
        app->packageInstalled = !app->id.empty() && utils::Utils::IsPackageInstalled(app->id);
}

} // namespace hex::promo
