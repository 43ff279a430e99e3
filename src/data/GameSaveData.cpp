#include "data/GameSaveData.h"

#include "platform/engine/services/Log.h"

#include <vector>

namespace hex::data {

engine::PrefStore& GameSaveData::Store() {
    return GetEngine().GetPrefs();
}

void GameSaveData::SaveTogether(
    std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    std::vector<std::pair<std::string_view, std::string_view>> changed;
    for (const auto& [name, text] : entries)
        if (Stored(name) != text)
            changed.emplace_back(name, text);
    if (changed.empty())
        return; // nothing new: no write, no sync
    if (batchDepth > 0) {
        for (const auto& [name, text] : changed)
            batch.insert_or_assign(std::string(name), std::string(text));
        return;
    }
    Write(changed);
}

bool GameSaveData::Write(const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
    bool stored =
        texts.size() == 1 ? Store().Set(texts[0].first, texts[0].second) : Store().SetAll(texts);
    Store().Flush();
    return stored;
}

void GameSaveData::CloseBatch() {
    if (batchDepth == 0 || --batchDepth > 0 || batch.empty())
        return;
    std::vector<std::pair<std::string_view, std::string_view>> texts(batch.begin(), batch.end());
    Write(texts);
    batch.clear();
}

void GameSaveData::OnDestroy() {
    if (batchDepth > 0) {
        batchDepth = 1;
        CloseBatch();
    }
}

std::optional<std::string> GameSaveData::Stored(std::string_view name) {
    if (auto held = batch.find(name); held != batch.end())
        return held->second;
    return Store().Get(name);
}

std::string GameSaveData::GetData(std::string_view name) {
    return Stored(name).value_or("");
}

bool GameSaveData::Exist(std::string_view name) {
    return batch.contains(name) || Store().Has(name);
}

SaveBatch::SaveBatch() : store(GameSaveData::Instance()) {
    if (GameSaveData* open = store.Get())
        open->OpenBatch();
}

SaveBatch::~SaveBatch() {
    if (GameSaveData* open = store.Get())
        open->CloseBatch();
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
