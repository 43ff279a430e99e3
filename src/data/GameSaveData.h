#pragma once

#include "data/Record.h"
#include "data/Singleton.h"
#include "platform/engine/PrefStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace hex::data {

// The save store: records as compact JSON text under string keys of the preference store.
// Every Save is on disk when it returns.
class GameSaveData : public Singleton<GameSaveData> {
public:
    // The preference store the game saves in, set by the program (or a test) at start.
    static void UseStore(engine::PrefStore* store);

    template <class T> void Save(std::string_view name, const T& data) {
        Store().Set(name, ToJson(data));
        Store().Flush();
    }

    // Nothing for a missing key, empty text or the text null. Text that is not a T is
    // logged and treated as missing.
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
        return FromJson<std::optional<T>>(text, name);
    }

    // The stored text, empty when the key is missing.
    std::string GetData(std::string_view name);
    bool Exist(std::string_view name);

private:
    engine::PrefStore& Store();
    static void LogUndecodable(std::string_view name, const char* message);
};

} // namespace hex::data
