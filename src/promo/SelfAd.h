#pragma once

#include "data/Singleton.h"
#include "platform/engine/services/Web.h"
#include "promo/SelfAdData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hex::promo {

struct JsonSelfAd;

// The catalogue of the maker's other apps: fetched once per run from the promotion server,
// one record per icon and app, their pictures cached by the downloader; promoted apps and
// icons are drawn by priority.
class SelfAd : public data::Singleton<SelfAd> {
public:
    SelfAd() = default;
    // A copy starts without a fetch in flight.
    SelfAd(const SelfAd& other);
    ~SelfAd() override;

    SelfAdIconList selfAdIconList;
    SelfAdUnitList selfAdUnitList;
    bool inited = false;
    std::string confUrl;

    // Stores the address and starts FetchConfig, once per run.
    void Init(std::string configurationUrl);
    engine::Routine FetchConfig();

    bool IsShowAd() const;
    SelfAdUnitList GetAvailableInstallAds() const { return selfAdUnitList; }
    std::shared_ptr<SelfAdIconData> GetRandomIcon(std::string_view appId, bool needAdUnit) const;
    static std::shared_ptr<SelfAdUnitData> GetAdUnitByBundleId(std::string_view bundleId,
                                                               const SelfAdUnitList& apps);
    static std::shared_ptr<SelfAdUnitData> GetRandomAdUnit(const SelfAdUnitList& apps);
    std::optional<SelfAdUnit> GetAvaiableAd(std::string_view adType, bool portrait) const;
    std::optional<SelfAdUnit> GetAvaiableAd(const SelfAdIconData& icon, bool portrait) const;

    // Marks the apps found in the installed list, so they are not promoted.
    void RefreshInstalled();
    // The address FetchConfig asks: confUrl, else the server's conf file of this game, then
    // "r=" and the Unix time; empty when there is neither.
    std::string ConfigAddress() const;

private:
    void AddIcon(const struct SelfAdEntry& entry);
    void AddApp(const struct JsonSelfAdJsonApp& app);
    static void FetchPicture(std::shared_ptr<SelfAdIconData> icon);
    static void FetchPicture(std::shared_ptr<SelfAdUnitAsset> asset);

    bool fetchStarted = false;
    std::unique_ptr<engine::WebRequest> request;
};

} // namespace hex::promo
