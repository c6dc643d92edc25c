/*
 * Moves one worm segment in one of two modes. Without a goal, Update glides, turns and scales it
 * from the worm's cell and direction; MoveToGoal with a transform switches to shrinking it into
 * that goal, and with null switches back. The glide reads and writes the object's current
 * position, so lastDist and lastAngle carry the state from frame to frame.
 */
#include "animation/worm_move_animation.h"

#include <algorithm>
#include <cmath>

#include "animation/animation_speed.h"
#include "host/core/game_object.h"
#include "host/core/math.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// A jump of the target by more than this is a new move, which gets its sound.
constexpr float kNewMoveJump = 0.5f;

}  // namespace

void WormMoveAnimation::Start() {
    worm = gameObject().GetComponent<Worm>();
    if (worm)
        selectSubscription_ = worm->OnSelect.Add([this](bool selected) { OnSelect(selected); });
}

// The worm is looked up again and the stored pointer merely compared, since the worm may be gone
// before this component. A subscription of 0 means none was made.
void WormMoveAnimation::OnDestroy() {
    if (Worm* w = gameObject().GetComponent<Worm>(); w && w == worm && selectSubscription_ != 0)
        w->OnSelect.Remove(selectSubscription_);
}

void WormMoveAnimation::OnSelect(bool selected) {
    currentSelectedTime = selected ? selectedTime : 0.0f;
}

void WormMoveAnimation::MoveToGoal(host::Transform* goalTransform) {
    _StartTime = static_cast<float>(time().time);
    goal = goalTransform ? &goalTransform->gameObject() : nullptr;
    _EndTime = _StartTime + AnimationSpeedSetting::Duration(goalTime);
    if (!goalTransform) {
        transform().SetLocalScale(host::Vec3(1.0f));
    } else if (_EndTime == _StartTime) {
        // Instant: in the goal already, even if this frame's update has run.
        AnimateGoal(_StartTime);
    }
}

void WormMoveAnimation::Update() {
    if (!worm)
        return;
    const float now = static_cast<float>(time().time);
    if (animatingGoal()) {
        AnimateGoal(now);
    } else {
        AnimateMovement(now, static_cast<float>(time().deltaTime));
    }
}

void WormMoveAnimation::AnimateMovement(float now, float dt) {
    host::Transform& t = transform();
    host::Vec3 target(static_cast<float>(worm->position.x), offsetY, static_cast<float>(worm->position.y));
    // Each id lags the one before by a quarter second, so id 2 shows the height id 0 had half a
    // second ago.
    if (driftY && worm->InUse())
        target.y = yDrift.Evaluate(now - 0.25f * static_cast<float>(worm->id));

    host::Vec3 position = t.Position();
    // Measured before the glide step, so a move that completes within its
    // first frame (instant speed) still sounds.
    const float jump = glm::distance(position, target);
    position = host::Lerp(position, target, AnimationSpeedSetting::Ease(10.0f, dt));
    t.SetPosition(position);

    // Direction (-1, 0) gives 0 degrees, (0, 1) gives 90 and (1, 0) gives 180.
    const float facing =
        std::atan2(static_cast<float>(worm->direction.y), -static_cast<float>(worm->direction.x)) *
        kDegreesPerRadian;
    lastAngle = host::LerpAngle(lastAngle, facing, AnimationSpeedSetting::Ease(20.0f, dt));
    t.SetRotation(host::Euler(0.0f, lastAngle, 0.0f));

    const float d = glm::distance(position, target);
    // During a glide jump equals the distance left last frame, so nothing plays. With 0.1 left and
    // the target moving one cell further on, jump is 1.1, above 0.6, and the sounds start.
    if (jump > lastDist + kNewMoveJump) {
        for (ISoundPlayer* player : players) {
            if (player)
                player->Play(1.0f);
        }
    }

    float s = worm->InUse() ? 1.0f : 0.8f;
    if (currentSelectedTime > 0.0f) {
        currentSelectedTime = std::clamp(currentSelectedTime - dt, 0.0f, selectedTime);
        // The swing fades over the last second: with 0.5 left it is at most 0.1 either way. The id
        // shifts the phase so the segments do not pulse in step.
        s += std::cos(currentSelectedTime * 20.0f + static_cast<float>(worm->id) * 5.0f) *
             host::Clamp01(currentSelectedTime) * 0.2f;
    }
    lastDist = d;
    if (host::Transform* model = t.GetChild(0))
        model->SetLocalScale(host::Vec3(s, s, s * curve.Evaluate(d)));
}

void WormMoveAnimation::AnimateGoal(float now) {
    const float duration = _EndTime - _StartTime;
    // Runs one more duration past the end so that a frame with progress 1 is not missed: from 10
    // to 10.5, a frame at 10.52 still completes the shrink.
    if (now > _EndTime + duration)
        return;
    host::GameObject* target = goal.Get();
    if (!target)
        return;
    const float progress = duration > 0.0f ? host::Clamp01((now - _StartTime) / duration) : 1.0f;
    host::Transform& t = transform();
    // Progress applies to the current scale, not the starting one, so the steps compound: frames
    // at 0.25 and 0.5 take a scale of 1 to 0.75 and then 0.375.
    t.SetLocalScale(host::Lerp(t.LocalScale(), host::Vec3(0.0f), progress));
    t.SetPosition(
        host::Lerp(t.Position(), target->transform().Position() + host::Vec3(0.0f, 1.0f, 0.0f), progress));
}

}  // namespace annelid
