/*
 * Parses the text of an online parameter into pairs and looks keys up from either end:
 * "url=a;url=b" gives "a" first and "b" last.
 */
#include "ads/ParamList.h"

namespace hex::ads {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1) {
        // Empty parts are kept, so "a=" has two parts and counts with an empty value, while
        // "a=b=c" has three and is dropped.
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

ParamList ParserParams(std::string_view paramStr) {
    ParamList params;
    if (paramStr.empty())
        return params;
    for (std::string_view item : Split(paramStr, ';')) {
        std::vector<std::string_view> parts = Split(item, '=');
        // The parts are views into paramStr; copying them to strings lets the list outlive that
        // text.
        if (parts.size() == 2)
            params.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return params;
}

std::optional<std::string> FirstValue(const ParamList& params, std::string_view key) {
    for (const auto& [name, value] : params)
        if (name == key)
            return value;
    return std::nullopt;
}

std::optional<std::string> LastValue(const ParamList& params, std::string_view key) {
    for (auto it = params.rbegin(); it != params.rend(); ++it)
        if (it->first == key)
            return it->second;
    return std::nullopt;
}

} // namespace hex::ads
