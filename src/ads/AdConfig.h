#pragma once

#include "ads/OnlineParam.h"
#include "ads/ParamList.h"

#include <string>
#include <vector>

namespace hex::ads {

// The ad switches of the run, parsed from "ad_provider", "ad_opts" and "full_opts_extra",
// and the readers of the other parameter groups, which read the live value on every call.
class AdConfig {
public:
    std::vector<std::string> providers;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showVideo = false;
    bool showRewardedVideo = false;
    int showInterval = 0;
    int showVideoTimes = 0;
    int menuVideoInterval = 0;
    int delay = 0;
    std::vector<std::string> adSort;
    bool isInit = false;

    // Reads the device's online parameters.
    AdConfig();
    explicit AdConfig(ParamSource source);

    void ParseProvider();
    void ParseAdOpts();

    ParamList GetBannerOpts() const { return Read("banner_opts"); }
    ParamList GetInterstitialOpts() const { return Read("full_opts"); }
    ParamList GetVideoOpts() const { return Read("video_opts"); }
    // `provider` is the parameter's whole name: the adapters pass their name + "_ids".
    ParamList GetAdConfiguration(std::string_view provider) const { return Read(provider); }
    ParamList GetAdBuildOpts() const { return Read("ad_build"); }
    ParamList GetOwnOpts() const { return Read("own_opts"); }
    ParamList GetFBShareOpts() const { return Read("fb_share"); }
    ParamList GetNotification() const { return Read("notification"); }
    ParamList GetAppOpts() const { return Read("app_opts"); }
    ParamList GetIpFilterOpts() const;

private:
    ParamList Read(std::string_view name) const { return ParserParams(source(name)); }

    ParamSource source;
};

} // namespace hex::ads
