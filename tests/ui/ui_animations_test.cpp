#include "ui/ui_animations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/scene.h"
#include "host/core/transform.h"
#include "tween/extension_methods.h"
#include "tween/register_tween_components.h"
#include "ui/menu_ui_audio.h"
#include "ui/ui_tween_animations.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// Frames of 1/48 s: a sixth of a second is 8 of them. Fades and scales are
// checked on frames of 1/64 s, exact in binary, at their steps' ends.
constexpr double kFrame = 1.0 / 48.0;
constexpr double kExactFrame = 1.0 / 64.0;

struct AnimationRig {
    host::Scene scene;
    host::GameObject& logo = scene.NewObject("logo");
    void Run(int frames, double frame = kFrame) {
        for (int i = 0; i < frames; ++i)
            scene.Step(frame);
    }
    // The turn of the logo's up axis about its starting forward (+z), in degrees.
    float TurnAboutForward() const {
        const Vec3 up = logo.transform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
        return static_cast<float>(std::atan2(-up.x, up.y) * 180.0 / M_PI);
    }
};

TEST(UITweenAnimations, SnapLogoShakesMinusThirtyThenPlusThirtyThenBackEachASixthOfASecond) {
    AnimationRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.logo.transform());
    UITweenAnimations::SnapLogo(chain, rig.logo.transform(), 0.0f, 0.5f);
    rig.Run(4);
    EXPECT_NEAR(rig.TurnAboutForward(), -15.0f, 0.6f);  // half way in time, half way by ease-in-out
    rig.Run(4);
    EXPECT_NEAR(rig.TurnAboutForward(), -30.0f, 0.6f);
    rig.Run(8);
    EXPECT_NEAR(rig.TurnAboutForward(), 30.0f, 0.6f);
    rig.Run(8);
    EXPECT_NEAR(rig.TurnAboutForward(), 0.0f, 0.6f);
}

TEST(UITweenAnimations, SpinLogoMakesOneWholeTurnOneWayAndEndsWhereItStarted) {
    AnimationRig rig;
    rig.logo.transform().SetRotation(host::Euler(0.0f, 0.0f, 10.0f));
    tween::TweenTransformContainer& chain = tween::Tween(rig.logo.transform());
    UITweenAnimations::SpinLogo(chain, rig.logo.transform(), 0.0f, 0.5f);
    float unwrapped = rig.TurnAboutForward();
    const float start = unwrapped;
    for (int i = 0; i < 24; ++i) {
        rig.Run(1);
        float step = rig.TurnAboutForward() - std::fmod(unwrapped, 360.0f);
        step = std::remainder(step, 360.0f);
        EXPECT_GT(step, 0.0f) << "frame " << i;  // always on the same way round
        unwrapped += step;
    }
    EXPECT_NEAR(unwrapped - start, 360.0f, 1.0f);
    const host::Quat end = rig.logo.transform().Rotation();
    EXPECT_NEAR(std::abs(glm::dot(end, host::Euler(0.0f, 0.0f, 10.0f))), 1.0f, 1e-4f);
}

TEST(UITweenAnimations, SpinLogo2TurnsByTheAngleAboutTheRightAxis) {
    AnimationRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.logo.transform());
    UITweenAnimations::SpinLogo2(chain, rig.logo.transform(), 0.0f, 0.5f, 90.0f);
    rig.Run(25);
    const Vec3 forward = rig.logo.transform().Forward();
    EXPECT_NEAR(std::abs(forward.y), 1.0f, 1e-4f);
}

TEST(UITweenAnimations, FadeButtonHidesAtOnceBeforeItsWait) {
    AnimationRig rig;
    host::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    host::Component& owner = rig.logo.AddComponent<SilentMenuAudioSource>();
    tween::TweenMaskableGraphicContainer& chain = tween::Tween(
        tween::MaskableGraphic{&owner, [&] { return color; }, [&](host::Color c) { color = c; }});
    UITweenAnimations::FadeButton(chain, 1.0f, 0.25f);
    rig.Run(1, kExactFrame);
    EXPECT_EQ(color.a, 0.0f);
    rig.Run(63 + 16, kExactFrame);  // the rest of the wait, then the fade in
    EXPECT_NEAR(color.a, 1.0f, 1e-4f);
    rig.Run(16, kExactFrame);
    EXPECT_NEAR(color.a, 0.0f, 1e-4f);
}

TEST(UITweenAnimations, ClickButtonGrowsToATenthMoreAndBack) {
    AnimationRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.logo.transform());
    UITweenAnimations::ClickButton(chain, 0.0f, 0.25f);
    rig.Run(16, kExactFrame);
    EXPECT_NEAR(rig.logo.transform().LocalScale().x, 1.1f, 1e-4f);
    rig.Run(16, kExactFrame);
    EXPECT_NEAR(rig.logo.transform().LocalScale().x, 1.0f, 1e-4f);
}

TEST(UIAnimation, ASecondPressWhileSpinningPlaysTheSoundButSpinsOnce) {
    AnimationRig rig;
    SilentMenuAudioSource& audio = rig.logo.AddComponent<SilentMenuAudioSource>();
    ResetUIAnimation& reset = rig.logo.AddComponent<ResetUIAnimation>();
    reset.target = &rig.logo.transform();
    reset.audio = &audio;
    reset.audioEntry = AudioEntryName{"spin"};
    reset.Animate();
    rig.Run(6);
    EXPECT_TRUE(reset.Animating());
    reset.Animate();
    EXPECT_EQ(reset.containers.size(), 1u);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"spin", "spin"}));
    rig.Run(20);
    EXPECT_FALSE(reset.Animating());
    EXPECT_TRUE(reset.containers.empty());
}

TEST(UIAnimation, UndoShakesAndSwitchFlipsTheirTargets) {
    AnimationRig rig;
    UndoUIAnimation& undo = rig.logo.AddComponent<UndoUIAnimation>();
    undo.target = &rig.logo.transform();
    undo.Animate();
    rig.Run(8);
    EXPECT_NEAR(rig.TurnAboutForward(), -30.0f, 0.6f);
    rig.Run(20);
    EXPECT_FALSE(undo.Animating());
    host::GameObject& other = rig.scene.NewObject("switch");
    SwitchUIAnimation& flip = other.AddComponent<SwitchUIAnimation>();
    flip.target = &other.transform();
    flip.Animate();
    rig.Run(25);
    EXPECT_NEAR(other.transform().Forward().z, -1.0f, 1e-4f);
}

TEST(PulseUIAnimationPointer, AHoverCutsTheClickShortAndPulsesFromWhereItWas) {
    AnimationRig rig;
    SilentMenuAudioSource& audio = rig.logo.AddComponent<SilentMenuAudioSource>();
    const MenuUIAudioEntry sounds{{"select"}, {"action"}};
    PulseUIAnimationPointer& pulse = rig.logo.AddComponent<PulseUIAnimationPointer>();
    pulse.target = &rig.logo.transform();
    pulse.audio = &sounds;
    pulse.source = &audio;
    pulse.OnPointerClick({});
    rig.Run(4);  // 1/12 s of the 0.1 s shrink
    const float shrunk = rig.logo.transform().LocalScale().x;
    EXPECT_NEAR(shrunk, 1.0f - 0.1f * (5.0f / 6.0f), 1e-3f);
    pulse.OnPointerEnter({});
    EXPECT_EQ(pulse.containers.size(), 1u);
    rig.Run(1);  // the grow starts from the cut-short shrink
    EXPECT_NEAR(rig.logo.transform().LocalScale().x, shrunk + (1.1f - shrunk) * (1.0f / 4.8f), 1e-3f);
    rig.Run(11);
    EXPECT_NEAR(rig.logo.transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(pulse.Animating());
    EXPECT_EQ(audio.played, (std::vector<std::string>{"action", "select"}));
}

TEST(DefaultUIAnimation, ClearingStopsTheChainWhereItIs) {
    AnimationRig rig;
    ResetUIAnimation& reset = rig.logo.AddComponent<ResetUIAnimation>();
    reset.target = &rig.logo.transform();
    reset.Animate();
    rig.Run(3);
    const float turned = rig.TurnAboutForward();
    reset.ClearContainers();
    rig.Run(10);
    EXPECT_FALSE(reset.Animating());
    EXPECT_FLOAT_EQ(rig.TurnAboutForward(), turned);
}

}  // namespace
}  // namespace annelid::testing
