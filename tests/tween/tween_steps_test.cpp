#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/core/component.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "host/ui/ui_image.h"
#include "tween/extension_methods.h"
#include "tween_rig.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// Stands in for a widget: a colour and a life.
class FakeGraphic : public host::Component {
public:
    host::Color color{0.2f, 0.4f, 0.6f, 1.0f};
    tween::MaskableGraphic AsGraphic() {
        return {this, [this] { return color; }, [this](host::Color c) { color = c; }};
    }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(TweenSteps, PositionIsTheWorldPositionAndEasedByTheTransition) {
    TweenRig rig;
    host::GameObject& parent = rig.scene.NewObject("parent");
    parent.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    rig.target.transform().SetParent(&parent.transform(), false);
    tween::Tween(rig.target.transform()).ToPosition(Vec3(14.0f, 4.0f, 0.0f), 1.0f, tween::TwEase::EaseInQuad);
    rig.Run(2);  // progress 0.5, eased 0.25
    ExpectNear(rig.target.transform().Position(), Vec3(11.0f, 1.0f, 0.0f));
    rig.Run(2);
    ExpectNear(rig.target.transform().Position(), Vec3(14.0f, 4.0f, 0.0f));
    ExpectNear(rig.target.transform().LocalPosition(), Vec3(4.0f, 4.0f, 0.0f));
}

TEST(TweenSteps, EachStepStartsFromWhereTheStepBeforeLeftTheTarget) {
    TweenRig rig;
    host::Transform& t = rig.target.transform();
    tween::Tween(t).ToScale(Vec3(3.0f), 0.5f).ToScale(Vec3(1.0f), 0.5f);
    rig.Run(1);
    ExpectNear(t.LocalScale(), Vec3(2.0f));
    rig.Run(2);  // second step half way from 3 back to 1
    ExpectNear(t.LocalScale(), Vec3(2.0f));
    rig.Run(1);
    ExpectNear(t.LocalScale(), Vec3(1.0f));
}

TEST(TweenSteps, RotationBlendsTheWorldRotationAlongTheShorterArc) {
    TweenRig rig;
    host::Transform& t = rig.target.transform();
    t.SetRotation(-host::Euler(0.0f, 0.0f, 0.0f));  // the identity written with the other sign
    tween::Tween(t).ToRotation(host::Euler(0.0f, 90.0f, 0.0f), 1.0f);
    rig.Run(2);
    EXPECT_NEAR(t.EulerAnglesWorld().y, 45.0f, 1e-3f);
    rig.Run(2);
    EXPECT_NEAR(t.EulerAnglesWorld().y, 90.0f, 1e-3f);
}

TEST(TweenSteps, AFadeKeepsTheColourAndMovesOnlyItsAlpha) {
    TweenRig rig;
    FakeGraphic& graphic = rig.target.AddComponent<FakeGraphic>();
    tween::Tween(graphic.AsGraphic()).ToAlpha(0.0f, 0.0f).ToAlpha(0.7f, 0.5f);
    rig.Run(1);  // the instant fade, then half of the second
    EXPECT_EQ(graphic.color.r, 0.2f);
    EXPECT_EQ(graphic.color.g, 0.4f);
    EXPECT_EQ(graphic.color.b, 0.6f);
    EXPECT_FLOAT_EQ(graphic.color.a, 0.35f);
    rig.Run(1);
    EXPECT_FLOAT_EQ(graphic.color.a, 0.7f);
}

TEST(TweenSteps, ABlendShapeTakesZeroToOneAndTheRendererWeighsZeroToAHundred) {
    TweenRig rig;
    auto& renderer = rig.target.AddComponent<host::SkinnedMeshRenderer>();
    renderer.SetBlendShapeWeight(1, 20.0f);
    tween::Tween(renderer).ToBlendShape(1, 0.6f, 1.0f, tween::TwEase::EaseOutQuad);
    rig.Run(2);  // progress 0.5, eased 0.75: 20 + 0.75 * 40
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(1), 50.0f);
    rig.Run(2);
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(1), 60.0f);
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
}

TEST(TweenSteps, AnEasingBeyondOneIsClampedSoNoStepOvershoots) {
    TweenRig rig;
    host::Transform& t = rig.target.transform();
    tween::Tween(t).ToScale(Vec3(2.0f), 1.0f, [](float p) { return p * 3.0f; });
    rig.Run(2);
    ExpectNear(t.LocalScale(), Vec3(2.0f));
}

TEST(TweenSteps, ADrawnWidgetFadesItsTint) {
    TweenRig rig;
    host::UiImage& image = rig.target.AddComponent<host::UiImage>();
    image.color = {1.0f, 0.5f, 0.0f, 0.0f};
    tween::Tween(image).ToAlpha(1.0f, 0.5f, tween::TwEase::EaseInQuad);
    rig.Run(1);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(image.color.g, 0.5f);
    rig.Run(1);
    EXPECT_EQ(image.color.a, 1.0f);
}

}  // namespace
}  // namespace annelid::testing
