#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Assembles streams byte by byte, so tests can state exactly what a file holds.
namespace annelid::testing {

class StreamBytes {
public:
    StreamBytes& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    StreamBytes& Raw(std::initializer_list<std::uint8_t> values) {
        bytes_.insert(bytes_.end(), values);
        return *this;
    }
    template <class T>
    StreamBytes& Fixed(T value) {
        // Bytes are copied in the host's own order. On a little-endian machine, I32(302) appends
        // 2E 01 00 00.
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
        return *this;
    }
    StreamBytes& I32(std::int32_t value) { return Fixed(value); }
    StreamBytes& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The length goes out seven bits at a time, lowest first, with the high bit set while more
        // follow: 300 becomes AC 02. Testing at the end makes an empty text still write one zero
        // byte.
        do {
            std::uint8_t low = length & 0x7F;
            length >>= 7;
            U8(length ? (low | 0x80) : low);
        } while (length);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }

    // Takes 17 bytes: the record type and four 32-bit integers.
    StreamBytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Text(name); }
    StreamBytes& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Text(text); }
    StreamBytes& Reference(std::int32_t id) { return U8(9).I32(id); }
    StreamBytes& Null() { return U8(10); }
    StreamBytes& End() { return U8(11); }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    operator std::vector<std::uint8_t>() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace annelid::testing
