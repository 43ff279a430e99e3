#pragma once

#include "data/Record.h"

#include <string>
#include <string_view>

namespace hex::promo {

struct SelfAdUnitData;

// One install-reward offer of the more-games list; the list is saved under "AdRewardSave".
// States only move forward: not installed, installed, reward collected.
struct AdRewardSave {
    static constexpr int APP_STATE_NOT_INTALL = 1;
    static constexpr int APP_STATE_INSTALLED = 2;
    static constexpr int APP_STATE_REWARED = 3;
    static constexpr std::string_view kSaveKey = "AdRewardSave";

    std::string appId;
    int state = APP_STATE_NOT_INTALL;
    std::string version = "1.0";
    std::string title;
    std::string desc;
    std::string url;
    std::string icon;
    int reward = 0;

    // A new offer for a catalogue app: its link gets this game's campaign parameters.
    static AdRewardSave From(const SelfAdUnitData& app, std::string iconPath, bool installed);

    static constexpr std::tuple kMembers{
        data::Member("appId", &AdRewardSave::appId),   data::Member("state", &AdRewardSave::state),
        data::Member("version", &AdRewardSave::version), data::Member("title", &AdRewardSave::title),
        data::Member("desc", &AdRewardSave::desc),     data::Member("url", &AdRewardSave::url),
        data::Member("icon", &AdRewardSave::icon),     data::Member("reward", &AdRewardSave::reward)};
};

} // namespace hex::promo
