#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace host::nrbf {

// Why a stream could not be read or written, and where: the byte offset, the record being handled.
struct Error {
    std::size_t offset = 0;
    std::string record;
    std::string message;

    // "offset 123: ClassWithMembersAndTypes: member count 2147483647 exceeds the limit 4096"
    std::string ToString() const;
};

// A value or the Error that prevented it (the shape of C++23 std::expected).
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace host::nrbf
