#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/core/registry.h"
#include "host/render/renderer.h"
#include "world/worm.h"

namespace annelid {

// A worm head's look around: every few seconds it picks something to look at
// (the camera, a marked object of the level or a random point near it),
// turns its head bone and eye towards it within limits, sets its lids and
// blinks on a random rhythm.
class VorbitAnimation : public host::Component {
public:
    static constexpr int EYEUP = 0;
    static constexpr int EYEDOWN = 1;

    Worm* worm = nullptr;
    host::GameObject* bone = nullptr;
    host::GameObject* eye = nullptr;
    // Blend shape 0 closes the upper lid, 1 the lower.
    host::SkinnedMeshRenderer* skinnedMesh = nullptr;
    // Looked at when nothing else is chosen; moved to random places.
    host::GameObject* target = nullptr;
    host::Ref<host::GameObject> optionAlTarget;
    float eyeup = 0.0f;
    float eyedown = 0.0f;
    // Head pitch from -pitch.x to pitch.y, yaw from -yaw.x to yaw.y, degrees.
    host::Vec2 pitch{20.0f, 20.0f};
    host::Vec2 yaw{45.0f, 45.0f};
    // The time between blinks is drawn between these two, whichever is larger.
    float minBlinkInterval = 1.0f;
    float maxBlinkInterval = 0.2f;
    float blinkClosedInterval = 0.2f;
    float blinkInterval = 0.0f;
    int32_t blinkNumber = 0;
    float blinkTimer = 0.0f;
    float searchMinInterval = 2.0f;
    float searchMaxInterval = 4.0f;
    float searchInterval = 0.0f;
    float searchTimer = 0.0f;
    float probLookAtPlayer = 0.1f;
    float probLookAtObject = 0.5f;
    float probLookRandomly = 1.0f;
    // Where the draws come from; the game's shared source when null.
    host::Random* random = nullptr;

    static void Describe(host::ComponentFields<VorbitAnimation>& f) {
        f.Field("bone", &VorbitAnimation::bone)
            .Field("eye", &VorbitAnimation::eye)
            .Field("skinnedMesh", &VorbitAnimation::skinnedMesh)
            .Field("target", &VorbitAnimation::target)
            .Field("pitch", &VorbitAnimation::pitch)
            .Field("yaw", &VorbitAnimation::yaw)
            .Field("minBlinkInterval", &VorbitAnimation::minBlinkInterval)
            .Field("maxBlinkInterval", &VorbitAnimation::maxBlinkInterval)
            .Field("blinkClosedInterval", &VorbitAnimation::blinkClosedInterval)
            .Field("searchMinInterval", &VorbitAnimation::searchMinInterval)
            .Field("searchMaxInterval", &VorbitAnimation::searchMaxInterval)
            .Field("probLookAtPlayer", &VorbitAnimation::probLookAtPlayer)
            .Field("probLookAtObject", &VorbitAnimation::probLookAtObject)
            .Field("probLookRandomly", &VorbitAnimation::probLookRandomly);
    }

    // The chosen target if any, else `target`.
    host::GameObject* Target() const;
    void UpdateGoal();
    void BlinkState();
    // The local rotation that turns `element` towards Target, clamped per
    // Euler axis into [limitAnglesMin, limitAnglesMax].
    host::Quat ElementLookAt(const host::Transform& element, host::Vec3 offset, host::Vec3 limitAnglesMin,
                             host::Vec3 limitAnglesMax) const;
    void SetEye(int eyeIndex, float value);

protected:
    void Start() override;
    void Update() override;

private:
    host::Random& Draws() const { return random ? *random : host::Random::Shared(); }
};

}  // namespace annelid
