#pragma once

#include <vector>

#include "animation/curve_field.h"
#include "animation/sound_player.h"
#include "host/core/component.h"
#include "host/core/curve.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "world/entity_hooks.h"
#include "world/worm.h"

namespace annelid {

// The motion of one worm segment: glides its object to the segment's cell,
// turns it to the facing, stretches its model (the first child) by the way
// still to go, bobs the segments of a worm in use one after the other, wobbles
// a worm when it is selected, plays the step sounds when a move starts, and
// shrinks the segment into its goal when the worm completes.
class WormMoveAnimation : public host::Component, public IGoalMotion {
public:
    Worm* worm = nullptr;
    float lastAngle = 0.0f;
    // Way still to go -> stretch of the model along its length.
    host::AnimationCurve curve = host::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Height over time while bobbing; authored to loop.
    host::AnimationCurve yDrift;
    bool driftY = false;
    float offsetY = 0.0f;
    std::vector<ISoundPlayer*> players;
    float lastDist = 0.0f;
    float goalTime = 0.5f;
    float _StartTime = 0.0f;
    float _EndTime = 0.0f;
    host::Ref<host::GameObject> goal;
    float selectedTime = 1.0f;
    float currentSelectedTime = 1.0f;

    static void Describe(host::ComponentFields<WormMoveAnimation>& f) {
        f.Field("curve", &WormMoveAnimation::curve)
            .Field("yDrift", &WormMoveAnimation::yDrift)
            .Field("driftY", &WormMoveAnimation::driftY)
            .Field("offsetY", &WormMoveAnimation::offsetY)
            .Field("players", &WormMoveAnimation::players)
            .Field("goalTime", &WormMoveAnimation::goalTime)
            .Field("selectedTime", &WormMoveAnimation::selectedTime);
    }

    bool animatingGoal() const { return goal.Raw() != nullptr; }
    void OnSelect(bool selected);
    // Starts the shrink into `goal`, or with none ends it and restores the size.
    void MoveToGoal(host::Transform* goalTransform) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AnimateMovement(float now, float dt);
    void AnimateGoal(float now);

    uint64_t selectSubscription_ = 0;
};

}  // namespace annelid
