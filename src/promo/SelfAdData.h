#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::promo {

// What a promotion dialog is given: the picture's file name, the store link with the
// referrer attached, and the cached picture's path.
struct SelfAdUnit {
    std::string assetName;
    std::string url;
    std::string texutre;
};

// One icon of the catalogue. `iconUrl` is the remote address until the picture is in the
// cache, then the cached file's path.
struct SelfAdIconData {
    static constexpr std::string_view AD_ICON_DOWNLOAD_COMPLETED = "AD_ICON_DOWNLOAD_COMPLETED";

    std::string icon;
    std::string iconUrl;
    int priority = 1;
    std::string id;
    bool isLoaded = false;

    std::string ToString() const;
};

// One promotion picture of an app.
struct SelfAdUnitAsset {
    std::string assetName;
    std::string assetUrl;
    int priority = 1;
    bool isLoaded = false;
};

// One promoted app. Pictures are shared with their download callbacks, which fill them in.
struct SelfAdUnitData {
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assetsPortrait;
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assetsLandscape;
    std::string url;
    int priority = 1;
    std::string id;
    std::string title;
    std::string desc;
    int reward = 0;
    bool packageInstalled = false;
    bool inited = false;

    // Not installed, and at least one portrait picture is cached.
    bool IsLoaded() const;
    // A loaded portrait picture drawn by priority, with this app's link and the referrer
    // "utm_source=<own package id>&utm_campaign=<picture>,<fromAd>" escaped after it.
    std::optional<SelfAdUnit> GetAdAsset(std::string_view fromAd) const;
};

using SelfAdIconList = std::vector<std::shared_ptr<SelfAdIconData>>;
using SelfAdUnitList = std::vector<std::shared_ptr<SelfAdUnitData>>;

} // namespace hex::promo
