#pragma once

#include "platform/device/SimSdkObject.h"

#include <functional>
#include <string>
#include <vector>

// The simulated banner and interstitial network "admob".
namespace hex::device::admob {

struct AdRequest {
    std::vector<std::string> keywords;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddKeyword(std::string keyword) {
        request.keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest Build() const { return request; }

private:
    AdRequest request;
};

enum class AdSize { Banner };
enum class AdPosition { Bottom };

class BannerView : public SimSdkObject {
public:
    BannerView(std::weak_ptr<SimAdNetworks> networks, std::string adUnitId, AdSize size,
               AdPosition position);
    ~BannerView();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    // Shows the loaded banner at its position; hiding keeps it for the next Show.
    void Show();
    void Hide();

private:
    std::string id;
    bool loaded = false;
};

class InterstitialAd : public SimSdkObject {
public:
    InterstitialAd(std::weak_ptr<SimAdNetworks> networks, std::string adUnitId);

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded; }
    // A loaded interstitial is used up by its show.
    void Show();

private:
    std::string id;
    bool loaded = false;
};

} // namespace hex::device::admob
