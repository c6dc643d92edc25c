/*
 * Drives a worm head's gaze and lids. Update first advances the search and blink timers, then
 * turns bone and eye towards Target and moves the lids, so a new choice shows in the same frame.
 * UpdateGoal leaves its result in optionAlTarget, eyeup and eyedown; BlinkState leaves 0 or 1 in
 * blinkNumber, which is added to both lids. Turns and lids cover a share of the remaining way per
 * frame rather than jumping to their goal.
 */
#include "animation/vorbit_animation.h"

#include <algorithm>
#include <vector>

#include "animation/vorbit_look_target.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/render/camera.h"

namespace annelid {

namespace {

// The quick second blink that follows a quarter of the reopenings.
constexpr float kDoubleBlinkChance = 0.25f;
constexpr float kDoubleBlinkInterval = 0.2f;

// Maps 0 to 360 degrees onto -180 to 180 so that limits around zero work: 350 becomes -10 and
// stays inside -20 to 20, where the raw 350 would be clamped to 20.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void VorbitAnimation::Start() {
    worm = gameObject().GetComponent<Worm>();
    // The free target must stay where it is put, not follow the head around.
    if (target && worm)
        target->transform().SetParent(worm->transform().Parent(), true);
    blinkInterval = Draws().Range(minBlinkInterval, 2.0f * maxBlinkInterval);
}

host::GameObject* VorbitAnimation::Target() const {
    if (host::GameObject* chosen = optionAlTarget.Get())
        return chosen;
    return target;
}

void VorbitAnimation::Update() {
    UpdateGoal();
    BlinkState();
    const float dt = static_cast<float>(time().deltaTime);
    if (bone) {
        host::Transform& t = bone->transform();
        // The head keeps within the authored pitch and yaw and 40 degrees of roll. The eye below
        // gets 40 on each axis and four times the rate, so it leads and the head follows.
        const host::Quat desired =
            ElementLookAt(t, host::Vec3(0.0f, 180.0f, 0.0f), host::Vec3(-pitch.x, -yaw.x, -40.0f),
                          host::Vec3(pitch.y, yaw.y, 40.0f));
        t.SetLocalRotation(host::Nlerp(t.LocalRotation(), desired, dt * 5.0f));
    }
    if (eye) {
        host::Transform& t = eye->transform();
        const host::Quat desired =
            ElementLookAt(t, host::Vec3(0.0f, 180.0f, 0.0f), host::Vec3(-40.0f), host::Vec3(40.0f));
        t.SetLocalRotation(host::Nlerp(t.LocalRotation(), desired, dt * 20.0f));
    }
    // A blink adds 1 to the resting value and SetEye cuts the sum to 1: with eyedown at 0.7 the
    // lower lid goes from 70 to 100, and back to 70 once blinkNumber is 0 again.
    SetEye(EYEUP, eyeup + static_cast<float>(blinkNumber));
    SetEye(EYEDOWN, eyedown + static_cast<float>(blinkNumber));
}

// The three probabilities are cumulative thresholds for one draw, so they must rise: 0.1, 0.5 and
// 1.0 give the camera 10 percent, a marked object 40 and a random point 50. Clearing
// optionAlTarget first makes Target fall back to the free target in the random case.
void VorbitAnimation::UpdateGoal() {
    searchTimer += static_cast<float>(time().deltaTime);
    if (searchTimer < searchInterval)
        return;
    host::Random& draws = Draws();
    searchInterval = draws.Range(searchMinInterval, searchMaxInterval);
    searchTimer = 0.0f;
    optionAlTarget = nullptr;

    const float r = draws.Value();
    if (r < probLookAtPlayer) {
        host::Camera* camera = host::Camera::Main(scene());
        // Scenes always have one; without it the head chooses again, as when nothing is marked.
        if (!camera) {
            searchInterval = 0.0f;
            return;
        }
        optionAlTarget = &camera->gameObject();
        searchInterval = searchMaxInterval;
        eyeup = 0.0f;
        eyedown = 0.7f;
    } else if (r < probLookAtObject) {
        host::Transform* parent = transform().Parent();
        std::vector<VorbitLookTarget*> marked =
            parent ? parent->gameObject().GetComponentsInChildren<VorbitLookTarget>()
                   : std::vector<VorbitLookTarget*>{};
        if (marked.empty()) {
            // With the timer already at zero, a zero interval makes the next Update draw again;
            // until then the lids keep their earlier values.
            searchInterval = 0.0f;
            return;
        }
        VorbitLookTarget* chosen =
            marked[static_cast<size_t>(draws.Range(0, static_cast<int>(marked.size())))];
        eyeup = chosen->eyeUP;
        eyedown = chosen->eyeDown;
        optionAlTarget = &chosen->gameObject();
        searchInterval = searchMaxInterval;
    } else if (r <= probLookRandomly) {
        // The integer Range leaves out its upper bound, as the index draw above relies on, so a is
        // 1 to 4, b is -5 to 4 and c is -1 to 4. Since a is at least 1, the point never falls on
        // the frame's origin.
        const int a = draws.Range(1, 5);
        const int b = draws.Range(-5, 5);
        const int c = draws.Range(-1, 5);
        if (target && bone) {
            const host::Transform* p = bone->transform().Parent();
            const host::Transform& frame = p ? *p : bone->transform();
            target->transform().SetPosition(frame.Position() - static_cast<float>(a) * frame.Forward() +
                                            static_cast<float>(b) * frame.Right() +
                                            static_cast<float>(c) * frame.Up());
        }
        eyeup = 0.0f;
        eyedown = 0.0f;
    }
}

void VorbitAnimation::BlinkState() {
    blinkTimer += static_cast<float>(time().deltaTime);
    if (blinkNumber == 0) {
        if (blinkTimer < blinkInterval)
            return;
        // Runs on into the closed check below, so a closed interval of zero reopens the lids in
        // the same call.
        blinkNumber = 1;
        blinkTimer = 0.0f;
    }
    if (blinkTimer < blinkClosedInterval)
        return;
    blinkNumber = 0;
    blinkTimer = 0.0f;
    host::Random& draws = Draws();
    // The bounds are sorted because the defaults are 1.0 and 0.2, which gives waits of 0.2 to 1
    // second. The short wait can be drawn again after the second blink, so quick blinks may chain.
    blinkInterval = draws.Value() < kDoubleBlinkChance
                        ? kDoubleBlinkInterval
                        : draws.Range(std::min(minBlinkInterval, maxBlinkInterval),
                                      std::max(minBlinkInterval, maxBlinkInterval));
}

host::Quat VorbitAnimation::ElementLookAt(const host::Transform& element, host::Vec3 offset,
                                          host::Vec3 limitAnglesMin, host::Vec3 limitAnglesMax) const {
    const host::GameObject* looked = Target();
    if (!looked)
        return element.LocalRotation();
    const host::Vec3 world = looked->transform().Position();
    const host::Transform* parent = element.Parent();
    // Taken in the parent's space because the result is used as a local rotation.
    const host::Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    // A zero vector has no direction to look along, so the element holds its pose.
    if (p == host::Vec3(0.0f))
        return element.LocalRotation();
    const host::Quat q = host::LookRotation(p) * host::Euler(offset);
    host::Vec3 angles = host::EulerAngles(q);
    for (int i = 0; i < 3; ++i)
        angles[i] = std::clamp(Signed(angles[i]), limitAnglesMin[i], limitAnglesMax[i]);
    return host::Euler(angles);
}

void VorbitAnimation::SetEye(int eyeIndex, float value) {
    if (!skinnedMesh)
        return;
    value = host::Clamp01(value);
    // Blend shape weights run from 0 to 100, while the lid values here run from 0 to 1.
    const float current = skinnedMesh->GetBlendShapeWeight(eyeIndex);
    skinnedMesh->SetBlendShapeWeight(
        eyeIndex, host::Lerp(current, value * 100.0f, static_cast<float>(time().deltaTime) * 20.0f));
}

}  // namespace annelid
