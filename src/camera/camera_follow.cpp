#include "camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "input/global_input.h"

namespace annelid {

CameraBehaviour CameraFollow::cameraBehaviour() const {
    // Dynamic is what the options start with before anything is stored.
    return GameGlobalOptions::instance ? GameGlobalOptions::instance->cameraBehaviour
                                       : CameraBehaviour::Dynamic;
}

void CameraFollow::FollowObject(host::GameObject* obj) {
    Object = host::Ref<host::GameObject>(obj);
    if (obj)
        position = obj->transform().Position();
}

// Cell (x, y) is the scene point (x, 0, y), so a level of w columns spans
// -0.5 .. w - 0.5 and its middle is (w - 1) / 2, not w / 2.
void CameraFollow::SetWorldBounds(int32_t w, int32_t h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    center = host::Vec3((width - 1.0f) * 0.5f, 0.0f, (height - 1.0f) * 0.5f);
}

host::Vec3 CameraFollow::CameraPosition(host::Vec3 p) const {
    float pitch = host::EulerAngles(transform().Rotation()).x;
    if (pitch > 180.0f)
        pitch -= 360.0f;
    const float radians = glm::radians(pitch);
    return p + host::Vec3(0.0f, distance * std::sin(radians), -distance * std::cos(radians));
}

host::Vec3 CameraFollow::AimPoint() const {
    if (cameraBehaviour() != CameraBehaviour::Dynamic)
        return position;
    // InverseLerp gives 0 for an empty range, where the plain ratio divides by zero.
    return host::Lerp(position, center, host::InverseLerp(minDistance, maxDistance, distance));
}

void CameraFollow::FollowStep(float frameTime) {
    host::GameObject* followed = Object.Get();
    if (!followed)
        return;
    const host::Vec3 target = followed->transform().Position();
    for (int axis : {0, 2}) {
        const float d = target[axis] - position[axis];
        if (std::abs(d) > boundary)
            position[axis] += (d > 0.0f ? 1.0f : -1.0f) * (std::abs(d) - boundary);
    }
    // The pitch is set before the goal is taken from it, so the first frame after
    // the orbit camera had the view already aims with the follow pitch.
    transform().SetRotation(host::Euler(angle, 0.0f, 0.0f));
    const host::Vec3 goal = CameraPosition(AimPoint());
    const float t = std::min(1.0f, 10.0f * frameTime);
    transform().SetPosition(host::Lerp(transform().Position(), goal, t));
    // A range authored upside down must not make the clamp undefined.
    const float scroll = GlobalInput::GetActionAxis(InputAction::Scroll);
    distance = std::clamp(distance - scroll, minDistance, std::max(minDistance, maxDistance));
}

}  // namespace annelid
