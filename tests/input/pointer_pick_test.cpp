#include "input/pointer_pick.h"

#include <gtest/gtest.h>

#include "support/input_rig.h"

namespace annelid::testing {
namespace {

using host::Vec2;

TEST(PointerPick, ThePointerIsTheFirstFingerWhileOneIsDownElseTheMouse) {
    InputRig rig;
    rig.script.At(0).MoveMouseTo(Vec2(10.0f, 20.0f));
    rig.script.At(1).BeginTouch(4, Vec2(300.0f, 200.0f)).BeginTouch(5, Vec2(9.0f, 9.0f));
    // In the frame of the lift the finger still counts, at its lift position; the mouse takes over
    // one frame later.
    rig.script.At(2).EndTouch(4, Vec2(310.0f, 205.0f)).EndTouch(5, Vec2(9.0f, 9.0f));

    rig.Run(1);
    EXPECT_EQ(PointerPosition(rig.scene), Vec2(10.0f, 20.0f));
    rig.Run(1);
    EXPECT_EQ(PointerPosition(rig.scene), Vec2(300.0f, 200.0f));
    rig.Run(1);
    EXPECT_EQ(PointerPosition(rig.scene), Vec2(310.0f, 205.0f)) << "where the tap was lifted";
    rig.Run(1);
    EXPECT_EQ(PointerPosition(rig.scene), Vec2(10.0f, 20.0f));
}

TEST(PointerPick, ThePickerIsAskedAboutThePointerPixel) {
    InputRig rig;
    host::GameObject& head = rig.scene.NewObject("head");
    rig.script.Next().MoveMouseTo(Vec2(64.0f, 32.0f));
    rig.Run(1);
    std::vector<Vec2> asked;
    ScenePicker picker = [&](Vec2 pixel) {
        asked.push_back(pixel);
        return pixel.x > 50.0f ? &head : nullptr;
    };
    EXPECT_EQ(PickAtPointer(rig.scene, picker), &head);
    EXPECT_EQ(asked, (std::vector<Vec2>{Vec2(64.0f, 32.0f)}));
    // Without a picker the result is null, even though a pointer exists.
    EXPECT_EQ(PickAtPointer(rig.scene, nullptr), nullptr);
}

TEST(PointerPick, ASceneWithoutInputHasNoPointer) {
    host::Scene scene;
    bool asked = false;
    EXPECT_EQ(PointerPosition(scene), std::nullopt);
    EXPECT_EQ(PickAtPointer(scene,
                            [&](Vec2) {
                                asked = true;
                                return nullptr;
                            }),
              nullptr);
    // With no position to ask about, the picker must not be called at all.
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace annelid::testing
