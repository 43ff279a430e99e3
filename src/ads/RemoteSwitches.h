#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hex::ads {

class AdConfig;

// The answers that live in the online parameters. `conf` is none when the controller has
// no configuration (every platform but Android); each reader then gives its default.
namespace RemoteSwitches {

// A video page of the game's own page; a build setting.
inline constexpr std::string_view kBuiltInShareUrl = "https://www.hexmosaic.org/videos";
// Notification delays in hours when the parameter gives none.
std::vector<int> DefaultNotificationHours();

std::string GetFbShareUrl(const AdConfig* conf);
std::vector<int> GetNotificationContent(const AdConfig* conf);
int GetRatePopTimes(const AdConfig* conf);
bool IsForceRedirect(const AdConfig* conf);
std::string GetRedirectUrl(const AdConfig* conf);
bool IsFilterIp(const AdConfig* conf);
std::string GetCheckUrl(const AdConfig* conf);

} // namespace RemoteSwitches

} // namespace hex::ads
