/*
 * Counts how often a rating was considered and keeps that, with the rated flag, in the game's save
 * data. Awake loads the record; IsShowRate and Rate change it and save at once.
 */
#include "rewards/RateController.h"

#include "ads/AdSdk.h"
#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"

#include <string>

namespace hex::rewards {

void RateController::Awake() {
    // With nothing saved yet, the count starts at 0 and unrated.
    if (data::GameSaveData* store = data::GameSaveData::Instance())
        saveData = store->Load<RateCtrlSaveDate>(kSaveKey).value_or(RateCtrlSaveDate{});
}

void RateController::Save() {
    if (data::GameSaveData* store = data::GameSaveData::Instance())
        store->Save(kSaveKey, saveData);
}

bool RateController::IsShowRate() {
    ++saveData.askedRateTime;
    Save();
    const int pop = ads::AdSdk::GetRatePopTimes();
    // With a pop of 3, asks 3, 6 and 9 show the rating. The pop > 0 test must come first, as it
    // keeps the remainder from dividing by zero.
    const bool show = pop > 0 && !saveData.isRated && saveData.askedRateTime % pop == 0;
    engine::Log::Info(std::string("RateController IsShowRate show = ") + (show ? "True" : "False") +
                      ", saveData.askedRateTime = " + std::to_string(saveData.askedRateTime) +
                      ", rate_pop: " + std::to_string(pop));
    return show;
}

void RateController::Rate(int star) {
    if (IsRatePass(star))
        ShowRate();
    engine::Log::Info("RateController Rate star = " + std::to_string(star));
    // Set for low ratings too: 2 stars open no store page but still end the asking.
    saveData.isRated = true;
    Save();
}

// No store app on a desktop: the request is only logged.
void RateController::ShowRate() {
    engine::Application& app = GetEngine().GetApplication();
    const std::string address = "market://details?id=" + std::string(app.PackageId());
    if (device::Device::HasCurrent() && device::Device::Current().IsAndroid())
        app.OpenURL(address);
    else
        engine::Log::Info("RateController: no store on this device for " + address);
}

} // namespace hex::rewards
