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
    for (const auto& entry : entries) {
        if (!MayWrite(entry.first))
            return;
    }
    std::vector<std::pair<std::string_view, std::string_view>> texts(entries.begin(),
                                                                     entries.end());
    Store().SetAll(texts);
    Store().Flush();
}

std::string GameSaveData::GetData(std::string_view name) {
    return ReadText(name).value_or("");
}

std::optional<std::string> GameSaveData::ReadText(std::string_view name) {
    engine::PrefRead read = Store().Read(name);
    if (read.Failed()) {
        if (unreadable.emplace(name).second) {
            engine::Log::Error("GameSaveData: \"" + std::string(name) + "\" could not be read (" +
                               read.error +
                               "); playing on what the game holds and not saving it until it "
                               "can be read");
        }
        return std::nullopt;
    }
    if (auto found = unreadable.find(name); found != unreadable.end()) {
        unreadable.erase(found);
        engine::Log::Info("GameSaveData: \"" + std::string(name) + "\" can be read again");
    }
    if (!read.HasValue())
        return std::nullopt;
    return std::move(read.value);
}

bool GameSaveData::MayWrite(std::string_view name) {
    if (!Unreadable(name))
        return true;
    engine::PrefRead read = Store().Read(name);
    if (read.status != engine::PrefRead::Status::Missing)
        return false;
    unreadable.erase(unreadable.find(name));
    return true;
}

bool GameSaveData::Exist(std::string_view name) {
    return Store().Has(name);
}

void GameSaveData::KeepBrokenText(std::string_view name) {
    if (std::optional<std::string> text = ReadText(name); text && !text->empty())
        KeepBroken(name, *text);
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
