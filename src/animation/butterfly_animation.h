#pragma once

#include "host/core/component.h"
#include "host/core/curve.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/core/registry.h"
#include "host/render/renderer.h"
#include "world/world.h"

namespace annelid {

// A butterfly over the level: flies along its own up direction at one unit a
// second, turning towards a random point two units above a random cell of the
// grid, picks a new point every few seconds or when it gets within a unit,
// and flaps its wings.
class ButterflyAnimation : public host::Component {
public:
    const World* world = nullptr;
    host::AnimationCurve flyCurve;
    // Blend shape 0 folds the wings.
    host::SkinnedMeshRenderer* renderer = nullptr;
    host::Vec3 target{0.0f};
    bool stationary = false;
    float minTargetDelay = 1.0f;
    float maxTargetDelay = 5.0f;
    float targetDelay = 0.0f;
    float targetTimer = 0.0f;
    float flapSpeed = 20.0f;
    // How high above the chosen cell's ground the point lies.
    float aboveCells = 2.0f;
    bool inAir = true;
    // Where the draws come from; the game's shared source when null.
    host::Random* random = nullptr;

    static void Describe(host::ComponentFields<ButterflyAnimation>& f) {
        f.Field("renderer", &ButterflyAnimation::renderer)
            .Field("minTargetDelay", &ButterflyAnimation::minTargetDelay)
            .Field("maxTargetDelay", &ButterflyAnimation::maxTargetDelay)
            .Field("flapSpeed", &ButterflyAnimation::flapSpeed)
            .Field("aboveCells", &ButterflyAnimation::aboveCells);
    }

    void UpdateState();
    void Animate();
    // Wing fold = clamp01(value), as a blend-shape weight 0 ... 100.
    void SetWeight(float value);

protected:
    void Start() override;
    void Update() override {
        UpdateState();
        Animate();
    }

private:
    host::Random& Draws() const { return random ? *random : host::Random::Shared(); }
};

}  // namespace annelid
