#pragma once

#include "data/Singleton.h"

#include <string>

namespace hex::rewards {

// The link share over the device's social SDK. A success is kept in memory until the
// controller's frame check turns it into today's share gift.
class FBSdk : public data::Singleton<FBSdk> {
public:
    bool enableSdk = true;
    bool shareSuccess = false;

    void Init();
    bool IsInitialized() const;
    // Shares the game's link with an empty title and text; the result comes back later.
    void Share();
    void ShareOnSuccess(const std::string& msg);
    void ShareOnCancel(const std::string& msg);
    void ShareOnError(const std::string& msg);
    bool TodayShareSuccess() const { return shareSuccess; }
    void FinishTodayShareTask() { shareSuccess = false; }

protected:
    void Awake() override;
};

} // namespace hex::rewards
