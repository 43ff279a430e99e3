#pragma once

#include "data/Singleton.h"
#include "platform/engine/services/EventBus.h"
#include "promo/AdRewardSave.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::promo {

struct SelfAdIconData;

// The stored install-reward offers, matched against the catalogue once per run. A stored
// list that cannot be read is kept under "AdRewardSave.broken" before the list is rebuilt,
// so no collected reward is lost without a trace.
class AdRewardBoard : public data::Singleton<AdRewardBoard> {
public:
    AdRewardBoard() = default;
    AdRewardBoard(const AdRewardBoard& other)
        : Singleton(other), adRewardSave(other.adRewardSave), inited(other.inited) {}
    ~AdRewardBoard() override;

    std::optional<std::vector<AdRewardSave>> adRewardSave;
    bool inited = false;

    void Save();
    // Starts AsyncInitAds once the catalogue is inited.
    void InitAds();
    engine::Routine AsyncInitAds();
    void RefreshAllState();
    // The offers in state 1 or 2, in stored order; empty until board and catalogue are inited.
    std::vector<AdRewardSave> GetAdRewardList() const;
    void OpenMarket(std::string_view appId, std::string_view url);
    void SetRewardGot(std::string_view appId);
    void OnAdIconDownload(const SelfAdIconData& adIcon);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Moves offers in state 1 whose app is installed to state 2; true when one moved.
    bool PromoteInstalled();

    engine::ListenerToken iconListener;
    bool initStarted = false;
};

} // namespace hex::promo
