#pragma once

#include <span>
#include <vector>

namespace host {

// One point of an authored curve: its value at `time` and the slopes (value per
// second) with which the curve arrives and leaves.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// What a curve does outside its first and last key.
enum class WrapMode { Clamp, Loop, PingPong };

// A float over time, authored as keys joined by cubic Hermite segments.
// An infinite tangent makes a segment a step that holds the earlier key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are put in time order; keys sharing a time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 with no keys, the key's value with one.
    float Evaluate(float time) const;

    // Keeps the keys in time order; returns the index the key landed at, or -1
    // (and changes nothing) when a key already sits at that time.
    int AddKey(Keyframe key);
    std::span<const Keyframe> keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace host
