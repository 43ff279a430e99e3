#include "data/PlainRecordReader.h"

namespace hex::data::detail {

void PlainRecordReader::SkipSpace() {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
        ++at;
}

bool PlainRecordReader::Take(std::string_view token) {
    SkipSpace();
    if (text.substr(at, token.size()) != token)
        return false;
    at += token.size();
    return true;
}

bool PlainRecordReader::ReadView(std::string_view& out) {
    if (!Take("\""))
        return false;
    const std::size_t begin = at;
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"') {
            out = text.substr(begin, at - begin);
            ++at;
            return true;
        }
        // Escapes, control characters and other bytes than ASCII (which must be checked
        // for valid UTF-8) are left to the full reader.
        if (c == '\\' || c < 0x20 || c >= 0x80)
            return false;
    }
    return false;
}

bool PlainRecordReader::ReadString(std::string& out) {
    std::string_view read;
    if (!ReadView(read))
        return false;
    out.assign(read);
    return true;
}

} // namespace hex::data::detail
