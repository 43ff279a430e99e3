#pragma once

#include "platform/device/SimSdkObject.h"

#include <functional>
#include <string>

namespace hex::engine {
class GameObject;
}

// The simulated banner and interstitial network "fb". Its banner view can be shown at one
// vertical coordinate and disposed; it has no hide.
namespace hex::device::fb {

enum class AdSize { BannerHeight90 };

class AdView : public SimSdkObject {
public:
    AdView(std::weak_ptr<SimAdNetworks> networks, std::string placementId, AdSize size);
    ~AdView();

    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;

    void Register(engine::GameObject* parent);
    void LoadAd();
    // `y`: canvas units from the top of the screen to the view's top edge.
    void Show(double y);
    // The view is gone; a disposed view neither loads nor shows.
    void Dispose();
    bool IsDisposed() const { return disposed; }

private:
    std::string id;
    bool loaded = false;
    bool disposed = false;
};

class InterstitialAd : public SimSdkObject {
public:
    InterstitialAd(std::weak_ptr<SimAdNetworks> networks, std::string placementId);

    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;

    void Register(engine::GameObject* parent);
    void LoadAd();
    bool IsValid() const { return loaded; }
    // A loaded interstitial is used up by its show.
    void Show();

private:
    std::string id;
    bool loaded = false;
};

// Devices that get test ads.
void AddTestDevice(SimAdNetworks& networks, const std::string& deviceId);

} // namespace hex::device::fb
