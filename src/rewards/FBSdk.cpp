/*
 * Starts the device's social SDK, shares the game's link through it and reports how the share
 * went. Share sends the request, and its callback picks the handler for success, cancel or error.
 * Of these only ShareOnSuccess sets shareSuccess, which FinishTodayShareTask later clears.
 */
#include "rewards/FBSdk.h"

#include "ads/AdSdk.h"
#include "data/DataGameUser.h"
#include "platform/device/Device.h"
#include "platform/engine/services/Log.h"

namespace hex::rewards {

namespace {

// Null when there is no current device, so callers check before use.
device::SocialShare* SocialSdk() {
    return device::Device::HasCurrent() ? &device::Device::Current().Share() : nullptr;
}

} // namespace

void FBSdk::Awake() {
    if (enableSdk)
        Init();
}

// Can be called again: an SDK that is already initialized is left alone.
void FBSdk::Init() {
    if (device::SocialShare* sdk = SocialSdk(); sdk && !sdk->IsInitialized())
        sdk->Init();
}

bool FBSdk::IsInitialized() const {
    const device::SocialShare* sdk = SocialSdk();
    return sdk && sdk->IsInitialized();
}

void FBSdk::Share() {
    device::SocialShare* sdk = SocialSdk();
    if (!sdk) {
        engine::Log::Error("FBSdk: no social SDK on this device");
        return;
    }
    engine::Handle<FBSdk> self(this);
    sdk->ShareLink(ads::AdSdk::GetFbShareUrl(), "", "", [self](const device::ShareResult& result) {
        FBSdk* share = self.Get();
        if (!share)
            return;
        // The error is tested first: a result with both an error and the cancelled flag counts as
        // an error.
        if (!result.error.empty()) {
            engine::Log::Info("FB.ShareLink result.Error: " + result.error);
            share->ShareOnError("ShareLink error!");
        } else if (!result.cancelled) {
            engine::Log::Info("FB.ShareLink success!");
            share->ShareOnSuccess("ShareLink success!");
        } else {
            engine::Log::Info("FB.ShareLink result.Cancelled: True");
            share->ShareOnCancel("ShareLink cancelled!");
        }
    });
    ads::AdSdk::UmengOnEvent("FaceBookShare", "Enter");
}

// A success after today's reward has been given is dropped: kept, it would pay on a later
// day without a share of that day.
void FBSdk::ShareOnSuccess(const std::string& msg) {
    engine::Log::Info("ShareOnSuccess msg = " + msg);
    data::DataGameUser* user = data::DataGameUser::Instance();
    // Assigned either way, so with no user, or when CanShare says no, an earlier success still
    // waiting is cleared too.
    shareSuccess = user && user->CanShare();
    ads::AdSdk::UmengOnEvent("FaceBookShare", "Success");
}

void FBSdk::ShareOnCancel(const std::string& msg) {
    engine::Log::Info("ShareOnCancel msg = " + msg);
    ads::AdSdk::UmengOnEvent("FaceBookShare", "Cancel");
}

void FBSdk::ShareOnError(const std::string& msg) {
    engine::Log::Info("ShareOnError msg = " + msg);
}

} // namespace hex::rewards
