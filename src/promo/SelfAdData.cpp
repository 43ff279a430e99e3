/*
 * Decides whether a promoted app can be shown and builds the picture and store link a dialog needs
 * for it.
 */
#include "promo/SelfAdData.h"

#include "platform/engine/services/Application.h"
#include "promo/PromoText.h"
#include "promo/WeightedPick.h"

#include <algorithm>

namespace hex::promo {

std::string SelfAdIconData::ToString() const {
    return "SelfAdIconData id: " + id + ", iconUrl: " + iconUrl +
           ", isLoaded: " + (isLoaded ? "True" : "False") +
           ", priority: " + std::to_string(priority);
}

bool SelfAdUnitData::IsLoaded() const {
    if (packageInstalled)
        return false;
    return std::any_of(assetsPortrait.begin(), assetsPortrait.end(),
                       [](const auto& asset) { return asset->isLoaded; });
}

std::optional<SelfAdUnit> SelfAdUnitData::GetAdAsset(std::string_view fromAd) const {
    WeightedPick<const SelfAdUnitAsset*> pick;
    for (const auto& asset : assetsPortrait) {
        // Loaded pictures only, so assetUrl already holds a cached path when it is handed on.
        if (asset->isLoaded)
            pick.Add(asset->priority, asset.get());
    }
    std::optional<const SelfAdUnitAsset*> picked = pick.Draw();
    if (!picked)
        return std::nullopt;
    const SelfAdUnitAsset& asset = **picked;
    // Escaped as a whole so that its own "&" does not split the link: picture "a.png" from "quit"
    // gives "utm_campaign%3Da.png%2Cquit" at the end. The joining "&referrer=" means the app's url
    // must already carry a query.
    std::string referrer = "utm_source=" + std::string(engine::Application::kPackageId) +
                           "&utm_campaign=" + asset.assetName + "," + std::string(fromAd);
    return SelfAdUnit{asset.assetName, url + "&referrer=" + EscapeDataString(referrer),
                      asset.assetUrl};
}

} // namespace hex::promo
