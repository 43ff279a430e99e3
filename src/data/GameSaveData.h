#pragma once

#include "data/Record.h"
#include "data/Singleton.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/services/PrefStore.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hex::data {

// The save store: records as compact JSON text under string keys of the engine's preference
// store. Every Save is on disk when it returns, unless a batch is open; a record whose text
// is already stored is not written again.
//
// A key that could not be read (a read error, not a missing key) is unreadable until a read
// succeeds: Load gives nothing for it and Save does not write over it, so a passing failure
// never replaces real progress with defaults. Stores keep what they hold and read again
// before their next change (see Unreadable).
class GameSaveData : public Singleton<GameSaveData> {
public:
    template <class T> void Save(std::string_view name, const T& data) {
        SaveTogether({{name, ToJson(data)}});
    }
    // Several records in one write, given as key and encoded text ({key, ToJson(record)}):
    // after a crash all of them hold their old text or all their new text. False when the
    // store does not hold the new texts (a key is unreadable, the write failed, or an open
    // batch holds them until it closes).
    bool SaveTogether(std::initializer_list<std::pair<std::string_view, std::string>> entries);

    // While a batch is open, Saves are held (and read back) in memory; closing it stores them
    // all in one write. Batches nest; the outermost one writes.
    void OpenBatch() { ++batchDepth; }
    void CloseBatch();

    // Nothing for a missing key, empty text or the text null. Text that is not a T is
    // logged and treated as missing. Either way nothing saved is lost: text that is not a T,
    // or a T some of whose values could not be read (they keep their defaults), is copied
    // to the key name + ".broken" first.
    template <class T> std::optional<T> Load(std::string_view name) {
        try {
            return LoadOrThrow<T>(name);
        } catch (const RecordError& e) {
            LogUndecodable(name, e.what());
            return std::nullopt;
        }
    }
    // As Load, but text that is not a T throws RecordError, for stores that guard it.
    template <class T> std::optional<T> LoadOrThrow(std::string_view name) {
        std::optional<std::string> read = ReadText(name);
        if (!read || read->empty())
            return std::nullopt;
        const std::string& text = *read;
        int wrongKinds = 0;
        try {
            auto value = FromJson<std::optional<T>>(text, name, &wrongKinds);
            if (wrongKinds > 0)
                KeepBroken(name, text);
            return value;
        } catch (const RecordError&) {
            KeepBroken(name, text);
            throw;
        }
    }

    // The stored text, empty when the key is missing.
    std::string GetData(std::string_view name);
    bool Exist(std::string_view name);

    // Keeps the stored text of `name` under BrokenName(name), for a store that found it
    // damaged after decoding.
    void KeepBrokenText(std::string_view name);

    // Text of `name` was kept aside in this run: what was read of it is not what it holds.
    bool KeptAside(std::string_view name) const { return keptAside.contains(name); }

    // The last read of `name` failed (and no read since succeeded).
    bool Unreadable(std::string_view name) const { return unreadable.contains(name); }

    // Where the unreadable text of `name` is kept: name + ".broken".
    static std::string BrokenName(std::string_view name) { return std::string(name) + ".broken"; }

protected:
    // A batch still open when the store goes is written, not lost.
    void OnDestroy() override;

private:
    engine::PrefStore& Store();
    // The text `name` holds, the open batch's first; nothing when missing or unreadable
    // (logged once per key).
    std::optional<std::string> ReadText(std::string_view name);
    // False while `name` is unreadable: a new read is tried first, and a key that is now
    // missing may be written, one that now holds text may not (its store reads it first).
    bool MayWrite(std::string_view name);
    // Stores the pairs in one transaction; false (logged by the store) when it could not.
    bool Write(const std::vector<std::pair<std::string_view, std::string_view>>& texts);
    // Copies the text aside, never over an earlier different copy (".broken.2", ...).
    void KeepBroken(std::string_view name, const std::string& text);
    static void LogUndecodable(std::string_view name, const char* message);

    std::set<std::string, std::less<>> unreadable;
    std::set<std::string, std::less<>> keptAside;
    int batchDepth = 0;
    std::map<std::string, std::string, std::less<>> batch;
};

// The saves made while it lives go to disk together when it ends (the start-up's defaults
// and play counter in one write instead of one each).
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    engine::Handle<GameSaveData> store;
};

} // namespace hex::data
