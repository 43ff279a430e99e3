#pragma once

#include "data/Record.h"
#include "data/Singleton.h"

namespace hex::rewards {

// How often the rating was considered, and whether the player has rated.
struct RateCtrlSaveDate {
    int askedRateTime = 0;
    bool isRated = false;

    static constexpr std::tuple kMembers{
        data::Member("askedRateTime", &RateCtrlSaveDate::askedRateTime),
        data::Member("isRated", &RateCtrlSaveDate::isRated)};
};

// Decides after each won level whether to ask for a rating: every "rate_pop"-th ask until
// the player has rated.
class RateController : public data::Singleton<RateController> {
public:
    static constexpr const char* kSaveKey = "RateCtrlSaveDate";

    RateCtrlSaveDate saveData;

    // Counts the ask (saved at once) and says whether to show the rating now.
    bool IsShowRate();
    static bool IsRatePass(int star) { return star > 3; }
    // Records the rating; more than 3 stars open the store page.
    void Rate(int star);
    // The game's page in the store app.
    void ShowRate();
    void Save();

protected:
    void Awake() override;
};

} // namespace hex::rewards
