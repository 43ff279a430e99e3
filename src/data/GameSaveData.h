#pragma once

#include "data/Record.h"
#include "data/Singleton.h"
#include "platform/engine/services/PrefStore.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hex::data {

// The save store: records as compact JSON text under string keys of the engine's preference
// store. Every Save is on disk when it returns.
class GameSaveData : public Singleton<GameSaveData> {
public:
    template <class T> void Save(std::string_view name, const T& data) {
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
        std::string text = GetData(name);
        if (text.empty())
            return std::nullopt;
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

    // Where the unreadable text of `name` is kept: name + ".broken".
    static std::string BrokenName(std::string_view name) { return std::string(name) + ".broken"; }

private:
    engine::PrefStore& Store();
    // Copies the text aside, never over an earlier different copy (".broken.2", ...).
    void KeepBroken(std::string_view name, const std::string& text);
    static void LogUndecodable(std::string_view name, const char* message);
};

} // namespace hex::data
