/*
 * Holds a list of JSON records in memory and mirrors it to disk as one array. While an engine
 * runs, adding a record only marks the list as changed, so many records in a frame cost a single
 * write at the next Flush; without an engine the record is written at once. A failed write is
 * logged and not reported to the caller.
 */
#include "platform/device/JsonRecordFile.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

namespace hex::device {

JsonRecordFile::JsonRecordFile(std::filesystem::path file, Start start) : path(std::move(file)) {
    if (start == Start::ContinueEarlierRuns) {
        if (const auto earlier = engine::Resources::ReadDataFile(path, "Records")) {
            // Parsing with exceptions off turns broken text into a discarded value, which is not
            // an array and so takes the error branch.
            auto json = nlohmann::ordered_json::parse(*earlier, nullptr, false);
            if (json.is_array())
                records = std::move(json);
            else
                engine::Log::Error("Records: \"" + path.string() +
                                   "\" is no list; starting afresh");
        }
    }
    // Written even with no records, so that a fresh start replaces an earlier run's list with [].
    Write();
}

void JsonRecordFile::Add(nlohmann::ordered_json record) {
    records.push_back(std::move(record));
    dirty = true;
    // Without a running engine there is no end of frame to wait for.
    if (!engine::Engine::HasCurrent())
        Flush();
}

void JsonRecordFile::Flush() {
    if (dirty)
        Write();
}

void JsonRecordFile::Write() {
    dirty = false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The replace handler substitutes invalid UTF-8 in a record; the default handler would throw
    // here.
    std::string text =
        records.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(
            path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error))
        engine::Log::Error("Records: " + error);
}

double GameSeconds() {
    if (!engine::Engine::HasCurrent())
        return 0;
    return engine::Engine::Current().GetTime().Elapsed();
}

} // namespace hex::device
