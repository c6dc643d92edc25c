/*
 * Measures the real time between calls.
 */
#include "host/core/clock.h"

#include <algorithm>

namespace host {

double RealClock::NextFrameTime() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    double seconds = std::chrono::duration<double>(now - last_).count();
    // The mark moves to now even when the cap cuts the result, so the excess is dropped, not
    // carried over.
    last_ = now;
    return std::clamp(seconds, 0.0, maxFrameTime_);
}

}  // namespace host
