#pragma once

#include "host/core/random.h"

namespace annelid {

// The sounds' own random numbers, apart from the shared source: what plays when
// (which depends on frame timing) must never move a butterfly or change a
// terrain piece, which draw from the shared one.
inline host::Random& SoundRandom() {
    static host::Random random(0x50f7);
    return random;
}

// A range a sound's volume or pitch is drawn from each time it plays.
struct RangedFloat {
    float min = 1.0f;
    float max = 1.0f;
    // Uniform between min and max, both included.
    float GetRandom() const { return SoundRandom().Range(min, max); }
};

// The bounds an editor offers for a RangedFloat; nothing at run time reads it.
struct MinMaxRangeAttribute {
    float Min = 0.0f;
    float Max = 1.0f;
};

}  // namespace annelid
