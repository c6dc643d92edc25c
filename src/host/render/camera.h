#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/core/geometry.h"
#include "host/core/math.h"
#include "host/core/physics.h"
#include "host/core/registry.h"

namespace host {

class Scene;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the scene from its object's transform, looking along +z with +y
// up. Screen points are in pixels from the bottom-left corner; the renderer
// tells each camera the size of the picture it draws into.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = kAllLayers;
    float depth = 0.0f;  // cameras draw in increasing depth

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order.
    static Camera* Main(const Scene& scene);

    void SetPixelSize(int width, int height);
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    float Aspect() const;
    bool SeesLayer(int layer) const;

    // World to view space with the GL convention (view looks down -z).
    Mat4 WorldToCameraMatrix() const;
    // View space to clip space, depth in [-1, 1].
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // From the near plane through the pixel (y up); the direction has unit length.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // Pixel x, y (y up) and z = the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse: the point `screen.z` in front of the camera under pixel (x, y).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    static void Describe(ComponentFields<Camera>& f);

private:
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};

}  // namespace host

HOST_ENUM_NAMES(host::CameraClearFlags, {"SolidColor", host::CameraClearFlags::SolidColor},
                {"Depth", host::CameraClearFlags::Depth}, {"Nothing", host::CameraClearFlags::Nothing});
