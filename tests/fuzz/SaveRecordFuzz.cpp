// Stored text read as each record the stores keep. Whatever a decode gives back, saving it
// and reading it again gives the same record.
#include "data/DataGameModeSave.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "data/Record.h"
#include "fuzz/FuzzInput.h"

#include <cassert>

namespace {

template <class T> void Decode(std::string_view text) {
    try {
        T value = hex::data::FromJson<T>(text, "fuzz");
        const std::string saved = hex::data::ToJson(value);
        assert(hex::data::ToJson(hex::data::FromJson<T>(saved)) == saved);
    } catch (const hex::data::RecordError&) {
    }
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
