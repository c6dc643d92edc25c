/*
 * Turns a camera's transform and lens settings into matrices, and uses those matrices to move
 * between world points and pixels. The projection and the pixel conversions share the stored pixel
 * size, so SetPixelSize has to run before them whenever the picture changes size. ScreenPointToRay
 * inverts the combined matrix, and ScreenToWorldPoint builds on that ray.
 */
#include "host/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/core/transform.h"

namespace host {

void Camera::Describe(ComponentFields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth);
}

// A tagged object without a usable camera does not end the search. The visitor returns true to go
// on and false once a camera is found; the result is null if none is.
Camera* Camera::Main(const Scene& scene) {
    Camera* found = nullptr;
    scene.VisitAll(false, [&](const GameObject& go) {
        if (!go.CompareTag(kMainCameraTag))
            return true;
        for (const auto& c : go.Components()) {
            auto* camera = dynamic_cast<Camera*>(c.get());
            if (camera && camera->enabled() && !camera->IsDestroyed()) {
                found = camera;
                return false;
            }
        }
        return true;
    });
    return found;
}

// Sizes below 1 become 1, which keeps Aspect and the pixel conversions from dividing by zero.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

float Camera::Aspect() const {
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

// The range test comes first because shifting a 32-bit mask by a negative count or by 32 or more
// is undefined.
bool Camera::SeesLayer(int layer) const {
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // Only position and rotation: a scaled camera object must not squash the view.
    Mat4 cameraToWorld = TRS(t.Position(), t.Rotation(), Vec3(1.0f));
    // The z flip turns the camera's +z forward into GL's -z: a point 5 units ahead ends up at z =
    // -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far plane of about
    // 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Mat4 inverse = glm::inverse(ViewProjectionMatrix());
    const float x = pixel.x / static_cast<float>(pixelWidth_) * 2.0f - 1.0f;
    const float y = pixel.y / static_cast<float>(pixelHeight_) * 2.0f - 1.0f;
    Vec4 nearPoint = inverse * Vec4(x, y, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(x, y, 1.0f, 1.0f);
    Vec3 a = Vec3(nearPoint) / nearPoint.w;
    Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec4 clip = ViewProjectionMatrix() * Vec4(world, 1.0f);
    const float distance = glm::dot(world - transform().Position(), transform().Forward());
    // In perspective, w is zero for points level with the eye, where no pixel position exists.
    if (clip.w == 0.0f)
        return Vec3(0.0f, 0.0f, distance);
    Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
                (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), distance);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Ray ray = ScreenPointToRay(Vec2(screen.x, screen.y));
    const Vec3 forward = transform().Forward();
    const Vec3 eye = transform().Position();
    // Walk along the ray until the point lies `screen.z` in front of the camera.
    const float along = glm::dot(ray.direction, forward);
    if (std::abs(along) < 1e-8f)
        return ray.origin;
    // The ray starts on the near plane, so the distance already covered is subtracted. With near
    // 0.3, depth 10 and a ray straight ahead, t is 9.7.
    const float t = (screen.z - glm::dot(ray.origin - eye, forward)) / along;
    return ray.GetPoint(t);
}

}  // namespace host
