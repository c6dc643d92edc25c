#pragma once

#include <algorithm>
#include <cstdint>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/math.h"
#include "host/core/registry.h"
#include "persistence/game_global_options.h"

namespace annelid {

// The level camera: it trails the selected worm from above at a fixed pitch,
// with a dead zone so small steps do not shake the view, and zooms with the
// scroll action. Zoomed out with the dynamic option it frames the whole level.
class CameraFollow : public host::Component {
public:
    host::Ref<host::GameObject> Object;
    float boundary = 1.5f;
    float distance = 9.0f;
    float minDistance = 5.0f;
    float maxDistance = 16.0f;
    float defaultDistance = 9.0f;
    float angle = 70.0f;
    float width = 0.0f;
    float height = 0.0f;
    host::Vec3 center{0.0f};
    host::Vec3 position{0.0f};

    static void Describe(host::ComponentFields<CameraFollow>& f) {
        f.Field("boundary", &CameraFollow::boundary)
            .Field("minDistance", &CameraFollow::minDistance)
            .Field("maxDistance", &CameraFollow::maxDistance)
            .Field("defaultDistance", &CameraFollow::defaultDistance)
            .Field("angle", &CameraFollow::angle);
    }

    // The player's camera option; the options' own default while they are not loaded.
    CameraBehaviour cameraBehaviour() const;

    void FollowObject(host::GameObject* obj);
    void SetWorldBounds(int32_t w, int32_t h);
    void Reset() { distance = defaultDistance; }
    // Shows the whole board, aimed at its middle from the distance that fits it
    // in the picture, until the followed worm leaves its cell or the player zooms;
    // the follow behaviour then goes on from there.
    void FrameBoard();
    bool Framing() const { return framing_; }
    // The distance from which the whole board, walls included, fits in a
    // picture of `aspect` (width over height) seen at this camera's pitch and
    // field of view; 0 before the board's size is known.
    float FittedDistance(float aspect) const;
    // The zoom-out limit: the authored one, or further when the board needs it.
    float MaxDistance() const { return std::max(maxDistance, fitted_); }
    // `distance` behind `p` along the view of a camera pitched down as this one is now.
    host::Vec3 CameraPosition(host::Vec3 p) const;
    // The point the camera aims at this frame.
    host::Vec3 AimPoint() const;
    void FollowStep(float frameTime);

protected:
    void Update() override { FollowStep(static_cast<float>(time().deltaTime)); }

private:
    float Aspect() const;
    float FieldOfView() const;

    bool framing_ = false;
    // Where the followed object stood when the framing began.
    host::Vec3 framedFrom_{0.0f};
    float fitted_ = 0.0f;
};

}  // namespace annelid
