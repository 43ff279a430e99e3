#include "data/GameSaveData.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"

#include <vector>

namespace hex::data {

engine::PrefStore& GameSaveData::Store() {
    return GetEngine().GetPrefs();
}

void GameSaveData::SaveTogether(
    std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    std::vector<std::pair<std::string_view, std::string_view>> texts(entries.begin(),
                                                                     entries.end());
    Store().SetAll(texts);
    Store().Flush();
}

std::string GameSaveData::GetData(std::string_view name) {
    return Store().Get(name).value_or("");
}

bool GameSaveData::Exist(std::string_view name) {
    return Store().Has(name);
}

void GameSaveData::KeepBroken(std::string_view name, const std::string& text) {
    std::string copy = BrokenName(name);
    for (int n = 2;; ++n) {
        std::optional<std::string> kept = Store().Get(copy);
        if (kept == text)
            return;
        if (!kept)
            break;
        copy = BrokenName(name) + "." + std::to_string(n);
    }
    if (Store().Set(copy, text)) {
        engine::Log::Warning("GameSaveData: the text of \"" + std::string(name) +
                             "\" as it was is kept under \"" + copy + "\"");
    }
}

void GameSaveData::LogUndecodable(std::string_view name, const char* message) {
    engine::Log::Error("GameSaveData: \"" + std::string(name) + "\" holds no readable record (" +
                       message + "); treated as missing");
}

} // namespace hex::data
