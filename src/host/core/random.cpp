#include "host/core/random.h"

#include <algorithm>

namespace host {

namespace {

// PCG32's stream constant; one stream is enough for the game.
constexpr uint64_t kIncrement = 1442695040888963407ull;
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bull;

}  // namespace

Random::Random() {
    Seed(kDefaultSeed);
}

Random::Random(uint64_t seed) {
    Seed(seed);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) {
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Rejecting the low values that would make some results one draw more
    // likely than others keeps every value in the range equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextUInt();
    while (draw < threshold) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    const float value = a + (b - a) * Value();
    // The sum can round a hair past the far end.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so 0 and 1 are both reachable
    // and every step between is the same size.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777215.0f);
}

}  // namespace host
