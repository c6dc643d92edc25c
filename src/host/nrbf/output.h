#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Little-endian output for the writer (internal to host_nrbf).
namespace host::nrbf::detail {

class Output {
public:
    std::size_t Offset() const { return bytes_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

    void U8(std::uint8_t value) { bytes_.push_back(value); }
    template <class T>
    void Fixed(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    }
    void I32(std::int32_t value) { Fixed(value); }
    // The caller has checked that the text is UTF-8 and shorter than 2^31 bytes.
    void LengthPrefixed(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t low = length & 0x7F;
            length >>= 7;
            U8(length ? (low | 0x80) : low);
        } while (length);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace host::nrbf::detail
