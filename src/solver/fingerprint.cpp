#include "solver/fingerprint.h"

#include <cstring>

namespace annelid {

namespace {

// Odd constants with well-spread bits (from the digits of pi and e); the two
// lanes share none, so a pair of keys that collides in one lane is no more
// likely to collide in the other.
constexpr uint64_t kLaneA0 = 0x243f6a8885a308d3ULL;
constexpr uint64_t kLaneA1 = 0x13198a2e03707345ULL;
constexpr uint64_t kLaneB0 = 0xb7e151628aed2a6bULL;
constexpr uint64_t kLaneB1 = 0xbf7158809cf4f3c7ULL;

// The full 128-bit product folded to 64 bits: every input bit reaches every output bit.
uint64_t Fold(uint64_t x, uint64_t y) {
    const unsigned __int128 product = static_cast<unsigned __int128>(x) * y;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

uint64_t Rotate(uint64_t x, int by) {
    return (x << by) | (x >> (64 - by));
}

uint64_t Word(const char* at, size_t count) {
    uint64_t word = 0;
    std::memcpy(&word, at, count);
    return word;
}

}  // namespace

Fingerprint FingerprintOf(std::string_view bytes) {
    uint64_t a = kLaneA0 ^ bytes.size();
    uint64_t b = kLaneB0 + Rotate(bytes.size(), 32);
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const uint64_t word = Word(bytes.data() + at, 8);
        a = Fold(a ^ word, kLaneA1);
        b = Fold(b + Rotate(word, 29), kLaneB1) + word;
    }
    if (at < bytes.size()) {
        const uint64_t word = Word(bytes.data() + at, bytes.size() - at);
        a = Fold(a ^ word, kLaneA1);
        b = Fold(b + Rotate(word, 29), kLaneB1) + word;
    }
    Fingerprint f{Fold(a ^ kLaneB1, kLaneA0 ^ Rotate(a, 17)), Fold(b ^ kLaneA1, kLaneB0 ^ Rotate(b, 41))};
    if (f.a == 0 && f.b == 0)
        f.b = 1;
    return f;
}

}  // namespace annelid
