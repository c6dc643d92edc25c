/*
 * Builds time-sorted key lists and samples them. Evaluate settles the empty curve, NaN and times
 * outside the keys, then hands a time within the keys to EvaluateInside, which blends the two
 * surrounding keys. The binary searches rely on sorted keys, which the constructor and AddKey
 * maintain.
 */
#include "host/core/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/core/math.h"

namespace host {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Brings a time outside the keys back inside them.
float Wrap(WrapMode mode, float time, float first, float span) {
    // With keys from 1 to 3, time 3.5 lies 2.5 past the first key: looping gives 1.5, ping-pong
    // runs backwards from the end and gives 2.5.
    if (mode == WrapMode::PingPong) {
        return first + PingPong(time - first, span);
    }
    return first + Repeat(time - first, span);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierTime);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // From (0, 0) to (2, 6) the slope is 3 at both ends, which makes the cubic a straight line.
    // Equal times would divide by zero, so they get a flat slope.
    const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
    // The search stops at the first key not earlier than the new one, so a key with the same time
    // can only be here.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (std::isnan(time)) {
        return keys_.front().value;
    }
    // A zero span or an infinite time cannot be wrapped; the nearest end value is held instead,
    // whatever the mode.
    const bool wraps = span > 0.0f && std::isfinite(time);
    if (time < first) {
        if (!wraps || preWrapMode == WrapMode::Clamp) {
            return keys_.front().value;
        }
        time = Wrap(preWrapMode, time, first, span);
    } else if (time > last) {
        if (!wraps || postWrapMode == WrapMode::Clamp) {
            return keys_.back().value;
        }
        time = Wrap(postWrapMode, time, first, span);
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    const Keyframe probe{time, 0.0f, 0.0f, 0.0f};
    // A time exactly on a key makes that key the segment's start. Among keys sharing a time the
    // last is taken, so the segment's duration is never zero.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, EarlierTime);
    if (next == keys_.begin()) {
        return next->value;
    }
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    const float duration = b.time - a.time;
    // Halfway, s is 0.5: both values weigh 0.5, and the tangent terms weigh 0.125 and -0.125.
    const float s = (time - a.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The tangents are slopes per second; Hermite wants them per segment.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * duration * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * duration * b.inTangent;
}

}  // namespace host
