#pragma once

#include <cstdint>

namespace host {

// A seedable source of uniform random numbers (PCG32), written out here so a
// seed gives the same numbers with every compiler and standard library.
class Random {
public:
    // A fixed seed unless reseeded, so headless runs repeat exactly.
    Random();
    explicit Random(uint64_t seed);

    // The one source the game's code draws from.
    static Random& Shared();

    void Seed(uint64_t seed);

    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform in [a, b], both ends included (also when b < a).
    float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    float Value();
    // The next raw 32 bits.
    uint32_t NextUInt();

private:
    uint64_t state_ = 0;
};

}  // namespace host
