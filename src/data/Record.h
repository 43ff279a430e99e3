#pragma once

#include "data/PlainRecordReader.h"
#include "data/RecordTraits.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace hex::data {

using Json = nlohmann::ordered_json;

// Text that is not the record asked for (not JSON, or JSON of another shape).
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

void LogWrongType(const std::string& path, const Json& json, const char* expected);
Json Parse(std::string_view text);

template <class T> const char* ExpectedKind() {
    if constexpr (std::is_same_v<T, bool>)
        return "true or false";
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return "an integer";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (IsVector<T>::value)
        return "an array";
    else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        return ExpectedKind<HeldType<T>>();
    } else {
        static_assert(Record<T>, "not a storable type");
        return "an object";
    }
}

template <class T> bool Fits(const Json& json) {
    if constexpr (std::is_same_v<T, bool>)
        return json.is_boolean();
    else if constexpr (std::is_enum_v<T>)
        return Fits<std::underlying_type_t<T>>(json);
    else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned())
            return std::in_range<T>(json.get<std::uint64_t>());
        return json.is_number_integer() && std::in_range<T>(json.get<std::int64_t>());
    } else if constexpr (std::is_same_v<T, std::string>)
        return json.is_string();
    else if constexpr (IsVector<T>::value)
        return json.is_array();
    else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        return json.is_null() || Fits<HeldType<T>>(json);
    } else
        return json.is_object();
}

} // namespace detail

namespace detail {

void WriteString(std::string& out, std::string_view text);

template <class T> void WriteInteger(std::string& out, T value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Writes the compact text straight into `out`, without building a JSON tree first:
// a whole mode family is saved on every finished level.
template <class T> void Write(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        out += value ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        WriteInteger(out, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T>)
        WriteInteger(out, value);
    else if constexpr (std::is_same_v<T, std::string>)
        WriteString(out, value);
    else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            Write<typename T::value_type>(out, element);
        }
        out += ']';
    } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        if (value)
            Write(out, *value);
        else
            out += "null";
    } else {
        static_assert(Record<T>, "not a storable type");
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... member) {
                auto writeMember = [&](const auto& m) {
                    if (!first)
                        out += ',';
                    first = false;
                    out += '"';
                    out += m.name; // member names are plain identifiers
                    out += "\":";
                    Write(out, value.*m.pointer);
                };
                (writeMember(member), ...);
            },
            T::kMembers);
        out += '}';
    }
}

} // namespace detail

// Reads `json` into `out`. A value of the wrong kind is logged, counted in `wrongKinds` and
// leaves `out` as it was; a record's members missing from the text keep the values they have.
template <class T> void Decode(const Json& json, T& out, const std::string& path, int& wrongKinds) {
    using namespace detail;
    if (!Fits<T>(json)) {
        ++wrongKinds;
        return LogWrongType(path, json, ExpectedKind<T>());
    }
    if constexpr (std::is_enum_v<T>)
        out = static_cast<T>(json.get<std::underlying_type_t<T>>());
    else if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>)
        out = json.get<T>();
    else if constexpr (IsVector<T>::value) {
        out.clear();
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            Decode(json[i], element, path + "[" + std::to_string(i) + "]", wrongKinds);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        HeldType<T> value{};
        Decode(json, value, path, wrongKinds);
        if constexpr (IsOptional<T>::value)
            out = std::move(value);
        else
            out = std::make_unique<HeldType<T>>(std::move(value));
    } else {
        std::apply(
            [&](const auto&... member) {
                auto decodeMember = [&](const auto& m) {
                    auto found = json.find(m.name);
                    if (found == json.end())
                        return;
                    Decode(*found, out.*m.pointer,
                           path.empty() ? std::string(m.name) : path + "." + m.name, wrongKinds);
                };
                (decodeMember(member), ...);
            },
            T::kMembers);
    }
}

// The compact saved text of `value`.
template <class T> std::string ToJson(const T& value) {
    std::string text;
    detail::Write(text, value);
    return text;
}

namespace detail {

// FromJson through a JSON tree, for any text.
template <class T> T FromTree(std::string_view text, std::string_view name, int* wrongKinds) {
    Json json = Parse(text);
    if (!Fits<T>(json))
        throw RecordError("expected " + std::string(ExpectedKind<T>()) + ", found " +
                          json.type_name());
    T value{};
    int wrong = 0;
    Decode(json, value, std::string(name), wrong);
    if (wrongKinds)
        *wrongKinds = wrong;
    return value;
}

} // namespace detail

// The value held by `text`, starting from T's own defaults. Throws RecordError when the text
// is not JSON or its top level is not a T; deeper wrong kinds are logged and keep defaults.
// `name` (the save key) prefixes the members named in log lines; `wrongKinds`, when given,
// receives the number of values that kept their defaults.
template <class T>
T FromJson(std::string_view text, std::string_view name = {}, int* wrongKinds = nullptr) {
    if (T plain{}; detail::PlainRecordReader(text).ReadWhole(plain)) {
        if (wrongKinds)
            *wrongKinds = 0;
        return plain;
    }
    return detail::FromTree<T>(text, name, wrongKinds);
}

} // namespace hex::data
