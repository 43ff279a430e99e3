#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hex::data {

// One stored member of a record: its name in the saved text and where it lives.
template <class Owner, class T> struct Member {
    constexpr Member(const char* memberName, T Owner::*memberPointer)
        : name(memberName), pointer(memberPointer) {}
    const char* name;
    T Owner::*pointer;
};

// A record lists its stored members, in saved order, as
//   static constexpr std::tuple kMembers{Member("sound", &DataSettingSave::sound), ...};
template <class T>
concept Record = requires {
    std::tuple_size<std::remove_cv_t<decltype(T::kMembers)>>::value;
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class E> struct IsUniquePtr<std::unique_ptr<E>> : std::true_type {};
// What a nullable member holds when it is not null.
template <class T> struct Held { using type = typename T::value_type; };
template <class E> struct Held<std::unique_ptr<E>> { using type = E; };
template <class T> using HeldType = typename Held<T>::type;

} // namespace detail

} // namespace hex::data
