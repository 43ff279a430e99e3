/*
 * Turns the text of the online parameters into switches, numbers and lists, fetching each text by
 * name through source. The controller calls ParseProvider and then ParseAdOpts, again and again
 * until isInit is set. A key that is missing leaves its field as it was.
 */
#include "ads/AdConfig.h"

#include "platform/engine/services/Log.h"
#include "utils/Utils.h"

namespace hex::ads {

namespace Log = engine::Log;
using utils::Utils;

AdConfig::AdConfig() : AdConfig(ReadOnlineParam) {}

AdConfig::AdConfig(ParamSource paramSource) : source(std::move(paramSource)) {}

void AdConfig::ParseProvider() {
    std::string s = source("ad_provider");
    Log::Info("ad_provider = " + s);
    // Empty text leaves isInit false and adds nothing, so the caller can simply try again later
    // without listing a provider twice.
    if (s.empty())
        return;
    for (const auto& [key, value] : ParserParams(s))
        if (value == "1")
            providers.push_back(key);
    isInit = true;
}

void AdConfig::ParseAdOpts() {
    std::string s = source("ad_opts");
    Log::Info("ad_opts = " + s);
    for (const auto& [key, value] : ParserParams(s)) {
        const bool on = value == "1";
        if (key == "banner_on")
            showBanner = on;
        else if (key == "full_on")
            showInterstitial = on;
        else if (key == "video_on")
            showVideo = on;
        else if (key == "rewardedvideo_on")
            showRewardedVideo = on;
    }
    s = source("full_opts_extra");
    Log::Info("full_opts_extra = " + s);
    for (const auto& [key, value] : ParserParams(s)) {
        // An unreadable "times" falls back to 3, while a missing one leaves showInterval at 0,
        // which ShowSmartInterstitial treats as off.
        if (key == "times")
            showInterval = Utils::ParserInt(value, 3);
        else if (key == "full_seq")
            adSort = Utils::SplitStr(value).value_or(std::vector<std::string>{});
        else if (key == "video_cap")
            showVideoTimes = Utils::ParserInt(value, 100);
        else if (key == "video_menu")
            menuVideoInterval = Utils::ParserInt(value, 10);
        else if (key == "delay")
            delay = Utils::ParserInt(value, 0);
    }
}

ParamList AdConfig::GetIpFilterOpts() const {
    std::string s = source("ip_filter");
    Log::Info("ip_filter = " + s);
    return ParserParams(s);
}

} // namespace hex::ads
