// Stored text read as each record the stores keep. Whatever a decode gives back, saving it
// and reading it again gives the same record, and reading through a JSON tree gives it too.
#include "data/DataGameModeSave.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "data/Record.h"
#include "fuzz/FuzzInput.h"

#include <cassert>
#include <optional>
#include <string>

namespace {

// The record FromJson reads, or nothing when it throws.
template <class T> std::optional<std::string> Read(std::string_view text, bool throughTree) {
    try {
        return hex::data::ToJson(throughTree ? hex::data::detail::FromTree<T>(text, "fuzz", nullptr)
                                             : hex::data::FromJson<T>(text, "fuzz"));
    } catch (const hex::data::RecordError&) {
        return std::nullopt;
    }
}

template <class T> void Decode(std::string_view text) {
    const std::optional<std::string> saved = Read<T>(text, false);
    assert(saved == Read<T>(text, true));
    if (saved)
        assert(hex::data::ToJson(hex::data::FromJson<T>(*saved)) == *saved);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hex::data;
    const std::string_view text = hex::fuzz::AsText(data, size);
    Decode<DataSettingSave>(text);
    Decode<DataStatisticsSave>(text);
    Decode<DataGameModeLockSave>(text);
    Decode<std::optional<std::vector<DataGameModeSave>>>(text);
    Decode<std::optional<std::vector<int>>>(text);
    Decode<DataGameUserSave>(text);
    Decode<DataFBShareSave>(text);
    Decode<DataCoinSave>(text);
    Decode<DataContinuousLoginSave>(text);
    return 0;
}
