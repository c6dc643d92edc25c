#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

// Scene maths on glm. The scene's y axis is up and +z is forward; angles are in
// degrees everywhere the game sees them.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An RGBA colour with float channels, as materials and widgets take it.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;
};

// Euler angles (x, y, z) in degrees: the z turn first, then x, then y, about the
// fixed axes. A +90 turn about y takes +z onto +x; a positive x turn tips +z down.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
// The angles Euler() would need to give `rotation`, each in [0, 360).
Vec3 EulerAngles(Quat rotation);

Quat AngleAxis(float degrees, Vec3 axis);
// The shortest turn that takes direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
// Turns +z onto `forward`, keeping +y as close to `up` as it can. A zero
// `forward` gives the identity; a `forward` along `up` turns by the shortest arc.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Interpolation between rotations along the shorter way; t is clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat Nlerp(Quat a, Quat b, float t);
// The angle between two rotations, in degrees [0, 180].
float Angle(Quat a, Quat b);

Vec3 Forward(Quat rotation);
Vec3 Right(Quat rotation);
Vec3 Up(Quat rotation);

// Translation, then rotation, then scale applied to a point, as one matrix.
Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);

float Clamp01(float value);
// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// `value` wrapped into [0, length).
float Repeat(float value, float length);
// `value` bounced back and forth between 0 and length.
float PingPong(float value, float length);

// The signed shortest turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// From a towards b the short way round the circle; t is clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// Steps from `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
// A critically damped spring towards `target` that settles in about
// `smoothTime` seconds; `velocity` is carried between calls by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace host
