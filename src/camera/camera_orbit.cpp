#include "camera/camera_orbit.h"

#include <algorithm>
#include <cmath>

#include "host/render/camera.h"
#include "input/global_input.h"

namespace annelid {
namespace {

// A tall picture sees less sideways than up and down: the ratio of the sines of
// the two half-angles is how much further out a sphere must be to fit its width.
float PortraitFit(const host::Camera* camera) {
    if (!camera || camera->orthographic || camera->PixelHeight() <= 0 || camera->PixelWidth() <= 0)
        return 1.0f;
    const float aspect = camera->Aspect();
    if (aspect >= 1.0f)
        return 1.0f;
    const float halfHigh = glm::radians(camera->fieldOfView * 0.5f);
    const float halfWide = std::atan(std::tan(halfHigh) * aspect);
    return std::sin(halfHigh) / std::sin(halfWide);
}

}  // namespace

void CameraOrbit::Orbit(host::Vec3 dir) {
    const host::Vec3 e = host::EulerAngles(host::LookRotation(dir));
    angles = host::Vec2(e.x, e.y);
    LimitAngles();
}

void CameraOrbit::SetTarget(host::GameObject* newTarget) {
    target = host::Ref<host::GameObject>(newTarget);
    if (newTarget)
        transform().SetPosition(newTarget->transform().Position());
}

host::Vec3 CameraOrbit::CameraPosition() const {
    return host::Euler(angles.x, angles.y, 0.0f) * host::Vec3(0.0f, 0.0f, -distance * portraitFit_);
}

// A pitch below -180 is the same as one above 180 and is wrapped too; reducing
// only the upper side would pin -270 (which is +90) to the bottom stop.
void CameraOrbit::LimitAngles() {
    float pitch = std::fmod(angles.x, 360.0f);
    if (pitch > 180.0f)
        pitch -= 360.0f;
    else if (pitch < -180.0f)
        pitch += 360.0f;
    // Stopping short of 90 keeps the camera off the vertical axis, where yaw has no meaning. A
    // pitch of 350 has become -10 by now.
    angles.x = std::clamp(pitch, -89.0f, 89.0f);
    angles.y = std::fmod(angles.y, 360.0f);
}

void CameraOrbit::OrbitStep(float frameTime) {
    host::GameObject* looked = target.Get();
    if (!looked)
        return;
    portraitFit_ = PortraitFit(gameObject().GetComponent<host::Camera>());
    const host::Vec3 at = CameraPosition();
    transform().SetPositionAndRotation(at, host::LookRotation(looked->transform().Position() - at));
    const float len = glm::length(at);
    const float u = len > 0.0f ? std::abs(glm::dot(at / len, host::Vec3(0.0f, 1.0f, 0.0f))) : 1.0f;
    if (registerInput) {
        const float k = lastDistance / 2.5f;
        const float v = GlobalInput::GetActionAxis(InputAction::Vertical);
        const float h = GlobalInput::GetActionAxis(InputAction::Horizontal);
        accel_angles.x -= k * sensitivity * v;
        accel_angles.y += k * (u + 1.0f) * (1.4f - 0.25f * k) * sensitivity * h;
    }
    const float speed = glm::length(accel_angles);
    if (speed > maxVelocity && speed > 0.0f)
        accel_angles *= maxVelocity / speed;
    // Past one second's worth of drag the velocity would flip instead of stopping.
    accel_angles *= std::max(0.0f, 1.0f - drag * frameTime);
    angles += accel_angles * frameTime;
    LimitAngles();
    if (registerInput) {
        const float scroll = GlobalInput::GetActionAxis(InputAction::Scroll);
        lastDistance = std::clamp(lastDistance - scroll, kMinZoom, kMaxZoom);
        distance += (lastDistance - distance) * std::min(1.0f, 5.0f * frameTime);
    } else {
        lastDistance = distance;
    }
}

}  // namespace annelid
