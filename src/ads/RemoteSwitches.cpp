#include "ads/RemoteSwitches.h"

#include "ads/AdConfig.h"
#include "platform/engine/services/Log.h"
#include "utils/Utils.h"

namespace hex::ads::RemoteSwitches {

namespace Log = engine::Log;
using utils::Utils;

namespace {

constexpr int kNoDelay = -1;
// A year: a longer delay is a typing error, not a reminder.
constexpr int kMaxNotificationHours = 8760;

} // namespace

std::vector<int> DefaultNotificationHours() {
    return {24, 72, 120};
}

std::string GetFbShareUrl(const AdConfig* conf) {
    if (!conf)
        return std::string(kBuiltInShareUrl);
    return LastValue(conf->GetFBShareOpts(), "url").value_or(std::string(kBuiltInShareUrl));
}

// A "timespan" counts only after an "exe=1"; the last counting one wins. Pieces that are not
// whole numbers of hours in 1 .. 8760 are skipped, so one bad piece cannot stop the
// configuration wait that reads this; with none left the defaults stand.
std::vector<int> GetNotificationContent(const AdConfig* conf) {
    std::vector<int> hours = DefaultNotificationHours();
    if (!conf)
        return hours;
    bool exe = false;
    for (const auto& [key, value] : conf->GetNotification()) {
        if (key == "exe")
            exe = value == "1";
        if (!exe || key != "timespan")
            continue;
        std::vector<int> read;
        for (const std::string& piece : Utils::SplitStr(value).value_or(std::vector<std::string>{})) {
            int delay = Utils::ParserInt(piece, kNoDelay);
            if (delay < 1 || delay > kMaxNotificationHours) {
                Log::Warning("notification timespan: \"" + piece +
                             "\" is not a whole number of hours from 1 to 8760; skipped");
                continue;
            }
            Log::Info("notification timespan: " + std::to_string(delay) + " h");
            read.push_back(delay);
        }
        if (read.empty()) {
            Log::Warning("notification timespan: no usable delay; the default delays stand");
            read = DefaultNotificationHours();
        }
        hours = std::move(read);
    }
    return hours;
}

int GetRatePopTimes(const AdConfig* conf) {
    if (!conf)
        return 0;
    auto value = FirstValue(conf->GetAppOpts(), "rate_pop");
    return value ? Utils::ParserInt(*value, 0) : 0;
}

bool IsForceRedirect(const AdConfig* conf) {
    if (!conf)
        return false;
    auto value = FirstValue(conf->GetAppOpts(), "force_redirect");
    return value && Utils::ParserInt(*value, 0) == 1;
}

std::string GetRedirectUrl(const AdConfig* conf) {
    if (!conf)
        return {};
    return FirstValue(conf->GetAppOpts(), "redirect_url").value_or(std::string());
}

bool IsFilterIp(const AdConfig* conf) {
    if (!conf)
        return true;
    auto value = FirstValue(conf->GetIpFilterOpts(), "exe");
    return !value || *value == "1";
}

std::string GetCheckUrl(const AdConfig* conf) {
    if (!conf)
        return {};
    return FirstValue(conf->GetIpFilterOpts(), "check").value_or(std::string());
}

} // namespace hex::ads::RemoteSwitches
