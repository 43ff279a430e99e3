#pragma once

#include "data/RecordTraits.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>

namespace hex::data::detail {

// Reads a record straight from its saved text, without a JSON tree: both mode families are
// read on every start. It takes only text as the game writes it - values of the kinds the
// record holds, plain integers, ASCII strings without escapes, each known member at most
// once and no other members - and gives up on anything else, which the full reader then
// reads from the start, with its defaults, log lines and errors.
class PlainRecordReader {
public:
    explicit PlainRecordReader(std::string_view savedText) : text(savedText) {}

    // False when the text is not plain; `out` is then half read.
    template <class T> bool ReadWhole(T& out) {
        if (!Read(out))
            return false;
        SkipSpace();
        return at == text.size();
    }

private:
    template <class T> bool Read(T& out);
    template <class T> bool ReadInteger(T& out);
    bool ReadString(std::string& out);
    // A string without escapes, as a view into the text.
    bool ReadView(std::string_view& out);
    // Takes `token` after any white space, when it comes next.
    bool Take(std::string_view token);
    void SkipSpace();

    std::string_view text;
    std::size_t at = 0;
};

template <class T> bool PlainRecordReader::Read(T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (Take("true"))
            out = true;
        else if (Take("false"))
            out = false;
        else
            return false;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        if (!ReadInteger(value))
            return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(out);
    } else if constexpr (IsVector<T>::value) {
        if (!Take("["))
            return false;
        out.clear();
        if (Take("]"))
            return true;
        do {
            typename T::value_type element{};
            if (!Read(element))
                return false;
            out.push_back(std::move(element));
        } while (Take(","));
        return Take("]");
    } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        if (Take("null")) {
            out.reset();
            return true;
        }
        HeldType<T> value{};
        if (!Read(value))
            return false;
        if constexpr (IsOptional<T>::value)
            out = std::move(value);
        else
            out = std::make_unique<HeldType<T>>(std::move(value));
        return true;
    } else {
        static_assert(Record<T>, "not a storable type");
        static_assert(std::tuple_size_v<decltype(T::kMembers)> <= 64, "one bit per member");
        if (!Take("{"))
            return false;
        if (Take("}"))
            return true;
        std::uint64_t seen = 0;
        do {
            std::string_view name;
            if (!ReadView(name) || !Take(":"))
                return false;
            bool read = false;
            std::apply(
                [&](const auto&... member) {
                    std::size_t index = 0;
                    auto readMember = [&](const auto& m) {
                        const std::uint64_t bit = std::uint64_t{1} << index++;
                        if (read || (seen & bit) != 0 || name != m.name)
                            return;
                        seen |= bit;
                        read = Read(out.*m.pointer);
                    };
                    (readMember(member), ...);
                },
                T::kMembers);
            if (!read)
                return false;
        } while (Take(","));
        return Take("}");
    }
}

// Plain integers only: no fraction, exponent or leading zero, and in T's range.
template <class T> bool PlainRecordReader::ReadInteger(T& out) {
    SkipSpace();
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    const char* digits = begin != end && *begin == '-' ? begin + 1 : begin;
    if (digits == end || *digits < '0' || *digits > '9' ||
        (*digits == '0' && digits + 1 != end && digits[1] >= '0' && digits[1] <= '9'))
        return false;
    // A fraction or an exponent stops the digits short, and what follows is no delimiter.
    auto [stop, error] = std::from_chars(begin, end, out);
    if (error != std::errc{})
        return false;
    at = static_cast<std::size_t>(stop - text.data());
    return true;
}

} // namespace hex::data::detail
