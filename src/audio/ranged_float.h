#pragma once

#include "host/core/random.h"

namespace annelid {

// A range a sound's volume or pitch is drawn from each time it plays.
struct RangedFloat {
    float min = 1.0f;
    float max = 1.0f;
    // Uniform between min and max, both included.
    float GetRandom() const { return host::Random::Shared().Range(min, max); }
};

// The bounds an editor offers for a RangedFloat; nothing at run time reads it.
struct MinMaxRangeAttribute {
    float Min = 0.0f;
    float Max = 1.0f;
};

}  // namespace annelid
