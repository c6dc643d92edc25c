#include "camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "host/render/camera.h"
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
    // Choosing another worm is not a move: the board stays framed.
    framedFrom_ = position;
}

void CameraFollow::FrameBoard() {
    framing_ = true;
    if (host::GameObject* followed = Object.Get())
        framedFrom_ = followed->transform().Position();
}

float CameraFollow::Aspect() const {
    const auto* camera = gameObject().GetComponent<host::Camera>();
    return camera ? camera->Aspect() : 16.0f / 9.0f;
}

float CameraFollow::FieldOfView() const {
    const auto* camera = gameObject().GetComponent<host::Camera>();
    return camera ? camera->fieldOfView : 60.0f;
}

float CameraFollow::FittedDistance(float aspect) const {
    if (width <= 0.0f || height <= 0.0f || !(aspect > 0.0f))
        return 0.0f;
    // A little room round the board, so its edge cells are not cut by the frame.
    constexpr float kFill = 0.92f;
    const float pitch = glm::radians(angle);
    const host::Vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
    const host::Vec3 up(0.0f, std::cos(pitch), std::sin(pitch));
    const float tanY = std::tan(glm::radians(FieldOfView()) * 0.5f);
    const float tanX = tanY * aspect;
    // Moving back along the view only ever draws the corners toward the middle
    // of the picture, so the fitting distance is found by halving.
    auto fits = [&](float d) {
        const host::Vec3 eye = center - forward * d;
        for (float x : {-0.5f, width - 0.5f}) {
            for (float z : {-0.5f, height - 0.5f}) {
                for (float y : {0.0f, 1.0f}) {
                    const host::Vec3 r = host::Vec3(x, y, z) - eye;
                    const float depth = glm::dot(r, forward);
                    if (depth <= 0.0f || std::abs(r.x) > kFill * tanX * depth ||
                        std::abs(glm::dot(r, up)) > kFill * tanY * depth)
                        return false;
                }
            }
        }
        return true;
    };
    float lo = 0.0f;
    float hi = 4.0f * (width + height) / std::min(tanX, tanY) + 10.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? hi : lo) = mid;
    }
    return hi;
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
    if (framing_)
        return center;
    if (cameraBehaviour() != CameraBehaviour::Dynamic)
        return position;
    // InverseLerp gives 0 for an empty range, where the plain ratio divides by zero.
    return host::Lerp(position, center, host::InverseLerp(minDistance, MaxDistance(), distance));
}

void CameraFollow::FollowStep(float frameTime) {
    host::GameObject* followed = Object.Get();
    if (!followed)
        return;
    const host::Vec3 target = followed->transform().Position();
    fitted_ = FittedDistance(Aspect());
    const float scroll = GlobalInput::GetActionAxis(InputAction::Scroll);
    if (framing_) {
        const bool moved =
            std::abs(target.x - framedFrom_.x) > 0.25f || std::abs(target.z - framedFrom_.z) > 0.25f;
        if (moved || scroll != 0.0f)
            framing_ = false;
        else
            distance = fitted_;
    }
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
    distance = std::clamp(distance - scroll, minDistance, std::max(minDistance, MaxDistance()));
}

}  // namespace annelid
