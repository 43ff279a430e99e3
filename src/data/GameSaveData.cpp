/*
 * Reads and writes keyed texts in the preference store with the open batch laid over it: a held
 * text is what reads return until the outermost close writes it. Saves drop unchanged texts and
 * refuse the whole group when one key may not be written. ReadText sets and clears the unreadable
 * marks that MayWrite consults, and SaveBatch ties a batch to a scope.
 */
#include "data/GameSaveData.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"

#include <vector>

namespace hex::data {

engine::PrefStore& GameSaveData::Store() {
    return GetEngine().GetPrefs();
}

bool GameSaveData::SaveTogether(
    std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    // Every key is checked before anything is held or written, so a refused key leaves the group's
    // other records untouched too.
    for (const auto& entry : entries) {
        if (!MayWrite(entry.first))
            return false;
    }
    std::vector<std::pair<std::string_view, std::string_view>> changed;
    // The comparison sees held texts first: with A stored and B held, saving A again counts as a
    // change and replaces B.
    for (const auto& [name, text] : entries)
        if (ReadText(name) != text)
            changed.emplace_back(name, text);
    if (changed.empty())
        return true; // nothing new: no write, no sync
    if (batchDepth > 0) {
        for (const auto& [name, text] : changed)
            batch.insert_or_assign(std::string(name), std::string(text));
        return false; // held for the batch's write, which may still fail
    }
    return Write(changed);
}

bool GameSaveData::Write(const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
    bool stored =
        texts.size() == 1 ? Store().Set(texts[0].first, texts[0].second) : Store().SetAll(texts);
    Store().Flush();
    return stored;
}

void GameSaveData::CloseBatch() {
    // Closing at depth 2 only lowers it to 1; the close that reaches 0 writes. A close without an
    // open batch stops before the decrement.
    if (batchDepth == 0 || --batchDepth > 0 || batch.empty())
        return;
    std::vector<std::pair<std::string_view, std::string_view>> texts(batch.begin(), batch.end());
    Write(texts);
    // The views in texts point into the batch's strings, so it is emptied only after the write.
    batch.clear();
}

void GameSaveData::OnDestroy() {
    if (batchDepth > 0) {
        // Whatever the nesting, depth 1 makes this one close the outermost.
        batchDepth = 1;
        CloseBatch();
    }
}

std::string GameSaveData::GetData(std::string_view name) {
    return ReadText(name).value_or("");
}

std::optional<std::string> GameSaveData::ReadText(std::string_view name) {
    if (auto held = batch.find(name); held != batch.end())
        return held->second;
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
    // Reads past ReadText, which would drop the unreadable mark on success; the mark must stay so
    // that the record's owner knows to load again.
    engine::PrefRead read = Store().Read(name);
    if (read.status != engine::PrefRead::Status::Missing)
        return false;
    unreadable.erase(unreadable.find(name));
    return true;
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

void GameSaveData::KeepBrokenText(std::string_view name) {
    if (std::optional<std::string> text = ReadText(name); text && !text->empty())
        KeepBroken(name, *text);
}

void GameSaveData::KeepBroken(std::string_view name, const std::string& text) {
    keptAside.emplace(name);
    std::string copy = BrokenName(name);
    // Tries name.broken, then name.broken.2, .3 and so on, until a key holds this same text or is
    // free, so loading the same damaged text again adds no copy.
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
