#include "host/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace host {

namespace {

constexpr Vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr Vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr Vec3 kForward(0.0f, 0.0f, 1.0f);

double DegreesOf(double radians) {
    return radians * (180.0 / 3.14159265358979323846);
}

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    // A value a hair below 0 wraps to 360 once rounded to float.
    return result >= 360.0f ? 0.0f : result;
}

Quat ShortestTo(Quat a, Quat b) {
    return glm::dot(a, b) < 0.0f ? -b : b;
}

}  // namespace

Quat Euler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
    // The matrix of Ry(y) * Rx(x) * Rz(z) has -sin(x) in row 1, column 2; the
    // other angles come from the entries that share a cos(x) factor. Done in
    // double so that angles near the poles keep their precision.
    const double len = std::sqrt(double(rotation.w) * rotation.w + double(rotation.x) * rotation.x +
                                 double(rotation.y) * rotation.y + double(rotation.z) * rotation.z);
    if (len == 0.0 || !std::isfinite(len)) {
        return Vec3(0.0f);
    }
    const double w = rotation.w / len, x = rotation.x / len, y = rotation.y / len, z = rotation.z / len;
    const double m00 = 1 - 2 * (y * y + z * z);
    const double m02 = 2 * (x * z + w * y);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m12 = 2 * (y * z - w * x);
    const double m20 = 2 * (x * z - w * y);
    const double m22 = 1 - 2 * (x * x + y * y);

    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down only the sum or difference of yaw and
        // roll is defined; put it all into yaw.
        yaw = std::atan2(-m20, m00);
    }
    return Vec3(WrapDegrees(DegreesOf(pitch)), WrapDegrees(DegreesOf(yaw)), WrapDegrees(DegreesOf(roll)));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    if (length == 0.0f || !std::isfinite(length)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength == 0.0f || toLength == 0.0f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis at a right angle to both does.
        Vec3 axis = glm::cross(kRight, a);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(kUp, a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // Half-way quaternion: (1 + cos, a x b) normalised is the half-angle turn.
    const Vec3 axis = glm::cross(a, b);
    return glm::normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength == 0.0f || !std::isfinite(forwardLength)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 z = forward / forwardLength;
    Vec3 x = glm::cross(up, z);
    const float xLength = glm::length(x);
    if (xLength < 1e-6f || !std::isfinite(xLength)) {
        return FromToRotation(kForward, z);
    }
    x /= xLength;
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    b = ShortestTo(a, b);
    const float cosine = glm::dot(a, b);
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the sine below would divide by almost zero.
        return glm::normalize(a + t * (b - a));
    }
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    return glm::normalize((std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / sine);
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    b = ShortestTo(a, b);
    const Quat mixed = a * (1.0f - t) + b * t;
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

float Angle(Quat a, Quat b) {
    const float cosine = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return static_cast<float>(DegreesOf(2.0 * std::acos(double(cosine))));
}

Vec3 Forward(Quat rotation) {
    return rotation * kForward;
}
Vec3 Right(Quat rotation) {
    return rotation * kRight;
}
Vec3 Up(Quat rotation) {
    return rotation * kUp;
}

Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale) {
    const Mat4 turn = glm::mat4_cast(rotation);
    Mat4 result(1.0f);
    result[0] = turn[0] * scale.x;
    result[1] = turn[1] * scale.y;
    result[2] = turn[2] * scale.z;
    result[3] = Vec4(translation, 1.0f);
    return result;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Repeat(float value, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can land exactly on `length` (or a hair below 0); both mean the start.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float PingPong(float value, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float wrapped = Repeat(value, length * 2.0f);
    return length - std::abs(wrapped - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    // Exact step of x'' = -2w x' - w^2 x, the critically damped spring whose
    // settling time is about 2/w.
    const float omega = 2.0f / std::max(smoothTime, 1e-4f);
    const float offset = current - target;
    const float decay = std::exp(-omega * deltaTime);
    const float slope = velocity + omega * offset;
    velocity = (velocity - omega * slope * deltaTime) * decay;
    return target + (offset + slope * deltaTime) * decay;
}

}  // namespace host
