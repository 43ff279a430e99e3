#pragma once

#include "data/Record.h"
#include "data/Singleton.h"
#include "platform/engine/services/PrefStore.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace hex::data {

// The save store: records as compact JSON text under string keys of the engine's preference
// store. Every Save is on disk when it returns.
//
// A key that could not be read (a read error, not a missing key) is unreadable until a read
// succeeds: Load gives nothing for it and Save does not write over it, so a passing failure
// never replaces real progress with defaults. Stores keep what they hold and read again
// before their next change (see Unreadable).
class GameSaveData : public Singleton<GameSaveData> {
public:
    template <class T> void Save(std::string_view name, const T& data) {
        if (!MayWrite(name))
            return;
        Store().Set(name, ToJson(data));
        Store().Flush();
    }
    // Several records in one write, given as key and encoded text ({key, ToJson(record)}):
    // after a crash all of them hold their old text or all their new text.
    void SaveTogether(std::initializer_list<std::pair<std::string_view, std::string>> entries);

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

    // The last read of `name` failed (and no read since succeeded).
    bool Unreadable(std::string_view name) const { return unreadable.contains(name); }

    // Where the unreadable text of `name` is kept: name + ".broken".
    static std::string BrokenName(std::string_view name) { return std::string(name) + ".broken"; }

private:
    engine::PrefStore& Store();
    // The stored text; nothing when missing or unreadable (logged once per key).
    std::optional<std::string> ReadText(std::string_view name);
    // False while `name` is unreadable: a new read is tried first, and a key that is now
    // missing may be written, one that now holds text may not (its store reads it first).
    bool MayWrite(std::string_view name);
    // Copies the text aside, never over an earlier different copy (".broken.2", ...).
    void KeepBroken(std::string_view name, const std::string& text);
    static void LogUndecodable(std::string_view name, const char* message);

    std::set<std::string, std::less<>> unreadable;
};

} // namespace hex::data
