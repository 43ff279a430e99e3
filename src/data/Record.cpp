#include "data/Record.h"

#include "platform/engine/services/Log.h"

namespace hex::data::detail {

void LogWrongType(const std::string& path, const Json& json, const char* expected) {
    engine::Log::Warning("Save record: \"" + path + "\" holds " + json.type_name() + " where " +
                         expected + " belongs; kept its default");
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw RecordError(e.what());
    }
}

// Text that is not valid UTF-8 is stored with replacement characters rather than refused.
void WriteString(std::string& out, std::string_view text) {
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace hex::data::detail
