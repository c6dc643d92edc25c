#pragma once

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/math.h"
#include "host/core/registry.h"

namespace annelid {

// The world-map camera: it circles the planet at the origin, turned by the
// player with momentum and drag, and zooms between 2 and 10 units.
class CameraOrbit : public host::Component {
public:
    static constexpr float kMinZoom = 2.0f;
    static constexpr float kMaxZoom = 10.0f;

    host::Ref<host::GameObject> target;
    float distance = 3.0f;
    float defaultDistance = 3.0f;
    float lastDistance = 3.0f;
    float sensitivity = 3.0f;
    float maxVelocity = 3.0f;
    float drag = 3.0f;
    host::Vec2 angles{0.0f};
    host::Vec2 accel_angles{0.0f};
    bool registerInput = true;

    static void Describe(host::ComponentFields<CameraOrbit>& f) {
        f.Field("target", &CameraOrbit::target)
            .Field("lastDistance", &CameraOrbit::lastDistance)
            .Field("angles", &CameraOrbit::angles)
            .Field("sensitivity", &CameraOrbit::sensitivity)
            .Field("maxVelocity", &CameraOrbit::maxVelocity)
            .Field("drag", &CameraOrbit::drag);
    }

    // Turns the camera so it looks along `dir`: minus a slot's position puts the slot in view.
    void Orbit(host::Vec3 dir);
    void SetTarget(host::GameObject* newTarget);
    void Reset() { lastDistance = defaultDistance; }
    // Where the camera sits: `distance` out from the planet, further on a tall screen.
    host::Vec3 CameraPosition() const;
    void LimitAngles();
    void OrbitStep(float frameTime);

protected:
    void Update() override { OrbitStep(static_cast<float>(time().deltaTime)); }

private:
    // How much further out than `distance` the camera sits so that a planet framed
    // by the height of a wide picture is framed by the width of a tall one.
    float portraitFit_ = 1.0f;
};

}  // namespace annelid
