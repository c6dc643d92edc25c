#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_views.h"
#include "animation/animation_speed.h"
#include "animation/register_animation_components.h"
#include "animation/sound_player.h"
#include "host/core/game_object.h"
#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/render/render_components.h"

namespace annelid::testing {

// Remembers every volume it was played with.
class RecordingSound : public host::Component, public ISoundPlayer {
public:
    std::vector<float> volumes;
    void Play(float volume) override { volumes.push_back(volume); }
};

// A cutter whose reach the test sets by hand.
class FakeLaser : public host::Component, public ILaserActionView {
public:
    float distance = 0.0f;
    float LaserDistance() const override { return distance; }
};

// A scene run on a simulated clock of 1/64 s frames (exact in binary, so sums
// of frame times do not drift), with the animation and render types
// registered. The animation speed is back at 1x for every test.
class AnimationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    AnimationTest() {
        AnimationSpeedSetting::Set(AnimationSpeed::Normal);
        RegisterAnimationComponents(registry);
        host::RegisterRenderComponents(registry);
    }
    ~AnimationTest() override { AnimationSpeedSetting::Set(AnimationSpeed::Normal); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kFrame + 0.5)); }

    host::GameObject& Object(std::string name, host::GameObject* parent = nullptr) {
        return scene.NewObject(std::move(name), parent ? &parent->transform() : nullptr);
    }
    RecordingSound& Sound(std::string name = "sound") {
        return Object(std::move(name)).AddComponent<RecordingSound>();
    }

    host::ComponentRegistry registry;
    host::Scene scene{&registry};
};

// Both within `tolerance`, component by component.
inline ::testing::AssertionResult Near(host::Vec3 actual, host::Vec3 expected, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), host::Vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace annelid::testing
