#pragma once

#include <cstdint>
#include <string_view>

namespace annelid {

// A 128-bit stand-in for a position's key: two independent 64-bit hashes of
// its bytes. The search keeps these instead of the keys themselves.
struct Fingerprint {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const Fingerprint&) const = default;
};

// Never all zero, so a table can use zero for an empty slot.
Fingerprint FingerprintOf(std::string_view bytes);

}  // namespace annelid
