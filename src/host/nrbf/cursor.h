#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "host/nrbf/result.h"

// Bounded little-endian input for the reader (internal to host_nrbf). Every read checks the bytes left
// first, and every failure carries the offset and the record being read.
namespace host::nrbf::detail {

// Thrown inside the reader only; Read() turns it into its Error result.
struct ReadFailure {
    Error error;
};

class Cursor {
public:
    // Reads at most `limit` bytes of `bytes`; running into the limit is reported as such.
    Cursor(std::span<const std::uint8_t> bytes, std::size_t limit);

    std::size_t Offset() const { return position_; }
    std::size_t Remaining() const { return data_.size() - position_; }

    // The record named in errors from here on.
    void Enter(std::string_view record) { record_.assign(record); }
    void EnterRecord(std::uint8_t recordType);
    const std::string& Record() const { return record_; }

    [[noreturn]] void Fail(std::size_t offset, std::string message) const;

    std::uint8_t U8(std::string_view what);
    std::int32_t I32(std::string_view what) { return Fixed<std::int32_t>(what); }

    template <class T>
    T Fixed(std::string_view what) {
        Need(sizeof(T), what);
        T value;
        std::memcpy(&value, data_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    std::string_view Bytes(std::size_t count, std::string_view what);
    // A LengthPrefixedString, its length checked against `maxBytes` and the bytes left before any copy.
    std::string LengthPrefixed(std::string_view what, std::int32_t maxBytes);

    // Fails unless `count` more bytes are there.
    void Need(std::size_t count, std::string_view what) const;

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    bool clamped_ = false;
    std::string record_;
};

}  // namespace host::nrbf::detail
