/*
 * Keeps a saved list of install offers in step with the app catalogue and the packages on the
 * device. Awake loads the list, InitAds later starts one coroutine that merges the catalogue into
 * it, and GetAdRewardList hands out nothing until that merge has ended. The methods share the
 * optional `adRewardSave`: while it is empty, saving, rewarding and icon updates do nothing.
 * Changes to offers are stored by saving the whole list.
 */
#include "promo/AdRewardBoard.h"

#include "data/GameSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/EventBus.h"
#include "platform/engine/services/Log.h"
#include "promo/SelfAd.h"
#include "utils/Utils.h"

#include <algorithm>

namespace hex::promo {

namespace {
namespace Log = engine::Log;
using utils::Utils;
} // namespace

AdRewardSave AdRewardSave::From(const SelfAdUnitData& app, std::string iconPath, bool installed) {
    AdRewardSave offer;
    offer.appId = app.id;
    offer.reward = app.reward;
    offer.state = installed ? APP_STATE_INSTALLED : APP_STATE_NOT_INTALL;
    offer.title = app.title;
    offer.desc = app.desc;
    // Joined with '&', so `app.url` is expected to carry a query already: one ending in "?id=a"
    // then ends in "?id=a&utm_source=...&utm_campaign=more".
    offer.url = app.url + "&utm_source=" + std::string(engine::Application::kPackageId) +
                "&utm_campaign=more";
    offer.icon = std::move(iconPath);
    return offer;
}

AdRewardBoard::~AdRewardBoard() = default;

void AdRewardBoard::Awake() {
    if (data::GameSaveData* save = data::GameSaveData::Instance()) {
        try {
            adRewardSave = save->LoadOrThrow<std::vector<AdRewardSave>>(AdRewardSave::kSaveKey);
        } catch (const data::RecordError& e) {
            Log::Error(std::string("AdRewardBoard load data exp: ") + e.what());
            // The emptied optional makes AsyncInitAds build the list anew from the catalogue.
            adRewardSave.reset();
        }
    }
    if (adRewardSave) {
        Utils::GetAllPackages();
        if (PromoteInstalled())
            Save();
    }
    iconListener = GetEngine().GetEvents().AddListener<SelfAdIconData>(
        SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED,
        [this](const SelfAdIconData& icon) { OnAdIconDownload(icon); });
}

void AdRewardBoard::OnDestroy() {
    // The listener holds `this`, so it must not outlive the board.
    GetEngine().GetEvents().RemoveListener(iconListener);
}

void AdRewardBoard::Save() {
    if (!adRewardSave)
        return;
    if (data::GameSaveData* save = data::GameSaveData::Instance())
        save->Save(AdRewardSave::kSaveKey, *adRewardSave);
}

void AdRewardBoard::InitAds() {
    SelfAd* catalogue = SelfAd::Instance();
    if (!catalogue || !catalogue->inited || initStarted)
        return;
    // Set only once the catalogue is ready, so earlier calls can be repeated and later ones cannot
    // start a second merge.
    initStarted = true;
    StartRoutine(AsyncInitAds());
}

engine::Routine AdRewardBoard::AsyncInitAds() {
    // Read before the list is created, because it decides the order: a first run appends and keeps
    // catalogue order, a later run puts new apps in front. Stored A, B and new C, D give D, C, A,
    // B.
    bool startedEmpty = !adRewardSave;
    if (startedEmpty)
        adRewardSave.emplace();
    SelfAdUnitList apps = SelfAd::Instance() ? SelfAd::Instance()->GetAvailableInstallAds()
                                             : SelfAdUnitList{};
    Log::Info("InitAds allAds: " + std::to_string(apps.size()));
    Utils::GetAllPackages();
    for (const auto& app : apps) {
        std::shared_ptr<SelfAdIconData> icon =
            SelfAd::Instance() ? SelfAd::Instance()->GetRandomIcon(app->id, false) : nullptr;
        co_await engine::WaitForFixedStep();
        std::string iconPath = icon ? icon->iconUrl : std::string();
        // Searched after the wait and used before the next one: other code may change the list
        // while the coroutine is suspended, which could leave an iterator dangling.
        auto stored = std::find_if(adRewardSave->begin(), adRewardSave->end(),
                                   [&](const AdRewardSave& offer) { return offer.appId == app->id; });
        bool installed = Utils::IsPackageInstalled(app->id);
        if (startedEmpty) {
            adRewardSave->push_back(AdRewardSave::From(*app, iconPath, installed));
        } else if (stored == adRewardSave->end()) {
            adRewardSave->insert(adRewardSave->begin(),
                                 AdRewardSave::From(*app, iconPath, installed));
        } else {
            // A known offer takes only the icon; its state stays, so a collected reward is not
            // offered again.
            stored->icon = iconPath;
        }
        co_await engine::WaitForFixedStep();
    }
    Save();
    inited = true;
}

// Callers make sure the list exists. State 3 is passed over, so a collected offer is not set back
// to 2.
bool AdRewardBoard::PromoteInstalled() {
    bool moved = false;
    for (AdRewardSave& offer : *adRewardSave) {
        if (offer.state == AdRewardSave::APP_STATE_NOT_INTALL &&
            Utils::IsPackageInstalled(offer.appId)) {
            offer.state = AdRewardSave::APP_STATE_INSTALLED;
            moved = true;
        }
    }
    return moved;
}

void AdRewardBoard::RefreshAllState() {
    Utils::GetAllPackages();
    if (SelfAd* catalogue = SelfAd::Instance())
        catalogue->RefreshInstalled();
    if (!adRewardSave)
        return;
    PromoteInstalled();
    Save();
}

std::vector<AdRewardSave> AdRewardBoard::GetAdRewardList() const {
    std::vector<AdRewardSave> offers;
    SelfAd* catalogue = SelfAd::Instance();
    if (!inited || !catalogue || !catalogue->inited || !adRewardSave)
        return offers;
    for (const AdRewardSave& offer : *adRewardSave) {
        if (offer.state == AdRewardSave::APP_STATE_NOT_INTALL ||
            offer.state == AdRewardSave::APP_STATE_INSTALLED) {
            offers.push_back(offer);
        }
    }
    return offers;
}

void AdRewardBoard::OpenMarket(std::string_view, std::string_view url) {
    GetEngine().GetApplication().OpenURL(url);
}

void AdRewardBoard::SetRewardGot(std::string_view appId) {
    if (!adRewardSave)
        return;
    for (AdRewardSave& offer : *adRewardSave) {
        if (offer.appId == appId) {
            // The offer stays in the list but drops out of GetAdRewardList, and the next merge
            // finds it by `appId` instead of adding it as new.
            offer.state = AdRewardSave::APP_STATE_REWARED;
            Save();
            return;
        }
    }
}

void AdRewardBoard::OnAdIconDownload(const SelfAdIconData& adIcon) {
    if (!adRewardSave)
        return;
    for (AdRewardSave& offer : *adRewardSave) {
        if (offer.appId == adIcon.id) {
            offer.icon = adIcon.iconUrl;
            Save();
            return;
        }
    }
}

} // namespace hex::promo
