#include "input/gamepad_action_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/input/gamepad_controls.h"
#include "host/input/input_state.h"
#include "input/gamepad_controls.h"

namespace annelid::testing {
namespace {

namespace pad = host::gamepad;
using host::Vec2;

// The phases and values one action went through.
struct Log {
    std::vector<std::pair<GamepadActionPhase, Vec2>> entries;

    // The handlers capture this log's address, so it must not be moved or destroyed while the
    // action can still raise events. One lambda serves all three events, which keeps the entries
    // in the order they were raised.
    void Attach(GamepadAction& action) {
        auto add = [this](const GamepadActionContext& c) { entries.emplace_back(c.phase, c.value); };
        action.started.Add(this, add);
        action.performed.Add(this, add);
        action.canceled.Add(this, add);
    }
    std::vector<GamepadActionPhase> Phases() const {
        std::vector<GamepadActionPhase> out;
        for (const auto& e : entries)
            out.push_back(e.first);
        return out;
    }
};

using P = GamepadActionPhase;

class GameplayMap : public ::testing::Test {
protected:
    // A new set of controls starts disabled and would report nothing.
    GameplayMap() { controls.Enable(); }

    // One frame of the devices: begin the frame, apply the changes, update the map.
    template <class F>
    void Frame(F&& change) {
        state.BeginFrame();
        change(state);
        controls.Update(state);
    }
    // Runs a frame without new input, for a release that lands late or to show that unchanged
    // input raises no event.
    void Frame() {
        Frame([](host::InputState&) {});
    }

    GamepadControls controls;
    host::InputState state;
};

TEST(GamepadControls, TheEmbeddedBindingsBuildTheGameplayMapWithItsEightActions) {
    GamepadControls controls;
    EXPECT_EQ(controls.error(), "");
    EXPECT_EQ(controls.Gameplay().name(), "Gameplay");
    std::vector<std::string> names;
    for (const auto& action : controls.actions())
        names.push_back(action->name());
    // The comparison is ordered, so it fixes the order of the actions as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"Move", "Switch", "Zoom", "Back", "Restart", "Menu", "Select",
                                               "Return"}));
    EXPECT_EQ(controls.Move().type(), GamepadActionType::Value);
    EXPECT_EQ(controls.Zoom().type(), GamepadActionType::Button);
    EXPECT_FALSE(controls.enabled()) << "enabled by its user";
}

TEST_F(GameplayMap, MoveFollowsTheStrongerOfStickAndDpadNeverTheirSum) {
    struct Case {
        const char* name;
        Vec2 stick;
        bool right, up;
        Vec2 move;
    };
    // The source with the longer vector wins. A stick at 0.3 with d-pad right gives 1.0, where a
    // sum would give 1.3. The d-pad diagonal (1, 1) is about 1.41 long and so beats a full stick
    // of length 1.
    const Case cases[] = {
        {"stick alone", {0.3f, -0.2f}, false, false, {0.3f, -0.2f}},
        {"d-pad beats a weak stick the same way", {0.3f, 0.0f}, true, false, {1.0f, 0.0f}},
        {"a full stick beats nothing", {0.0f, -1.0f}, false, false, {0.0f, -1.0f}},
        {"a diagonal d-pad beats a full stick", {1.0f, 0.0f}, true, true, {1.0f, 1.0f}},
        {"d-pad alone", {0.0f, 0.0f}, false, true, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame([&](host::InputState& s) {
            s.SetAxis(pad::kLeftStickX, c.stick.x);
            s.SetAxis(pad::kLeftStickY, c.stick.y);
            // Both directions are set explicitly in each case, whether pressed or released.
            c.right ? s.PressButton(pad::kDpadRight) : s.ReleaseButton(pad::kDpadRight);
            c.up ? s.PressButton(pad::kDpadUp) : s.ReleaseButton(pad::kDpadUp);
        });
        Frame();  // releases land a frame after a press
        EXPECT_EQ(controls.Move().value(), c.move);
        // Returns everything to rest, so the next case cannot inherit a button or a deflection,
        // and checks that the value really falls back to zero.
        Frame([](host::InputState& s) {
            s.SetAxis(pad::kLeftStickX, 0.0f);
            s.SetAxis(pad::kLeftStickY, 0.0f);
            s.ReleaseButton(pad::kDpadRight);
            s.ReleaseButton(pad::kDpadUp);
        });
        Frame();
        EXPECT_EQ(controls.Move().value(), Vec2(0.0f));
    }
}

TEST_F(GameplayMap, AValueActionStartsPerformsOnEachChangeAndCancelsAtRest) {
    Log log;
    log.Attach(controls.Move());
    // The first deflection brings Started and Performed together. The idle frame after it adds
    // nothing, the change to 0.8 adds one Performed, and the return to zero adds Canceled: four
    // entries in all.
    Frame([](host::InputState& s) { s.SetAxis(pad::kLeftStickX, 0.5f); });
    Frame();
    Frame([](host::InputState& s) { s.SetAxis(pad::kLeftStickX, 0.8f); });
    Frame([](host::InputState& s) { s.SetAxis(pad::kLeftStickX, 0.0f); });
    EXPECT_EQ(log.Phases(), (std::vector<P>{P::Started, P::Performed, P::Performed, P::Canceled}));
    EXPECT_EQ(log.entries[1].second, Vec2(0.5f, 0.0f));
    EXPECT_EQ(log.entries[2].second, Vec2(0.8f, 0.0f));
    EXPECT_EQ(controls.Move().phase(), P::Waiting);
}

TEST_F(GameplayMap, TheZoomCompositeActsAsAButtonThatKeepsItsValueFromThePress) {
    struct Step {
        // The right trigger counts as positive and the left as negative, so 0.8 on both gives 0.
        float left, right;
        std::vector<P> phases;  // what this frame adds
        float value;            // the value reported at the press
    };
    // The steps run in sequence and each depends on the state left by the one before. A pull of
    // 0.4 appears twice: on the way up it does not press, and on the way down it does not release.
    // The press point thus lies above 0.4 and no higher than 0.6, and the release point is lower
    // than the press point.
    const Step steps[] = {
        {0.0f, 0.0f, {}, 0.0f},                           // at rest
        {0.0f, 0.4f, {}, 0.0f},                           // below the press point
        {0.0f, 0.6f, {P::Started, P::Performed}, 0.6f},   // pressed: the value of this moment
        {0.0f, 1.0f, {}, 0.0f},                           // pulled further: nothing new
        {0.0f, 0.4f, {}, 0.0f},                           // above the release point
        {0.0f, 0.3f, {P::Canceled}, 0.0f},                // released
        {0.8f, 0.0f, {P::Started, P::Performed}, -0.8f},  // the other trigger zooms the other way
        {0.8f, 0.8f, {P::Canceled}, 0.0f},                // both triggers cancel each other out
    };
    Log log;
    log.Attach(controls.Zoom());
    for (const Step& step : steps) {
        // Remembers the length of the log, so that only the entries added by this frame are
        // compared.
        const size_t before = log.entries.size();
        Frame([&](host::InputState& s) {
            s.SetAxis(pad::kLeftTrigger, step.left);
            s.SetAxis(pad::kRightTrigger, step.right);
        });
        std::vector<P> added;
        for (size_t i = before; i < log.entries.size(); ++i)
            added.push_back(log.entries[i].first);
        EXPECT_EQ(added, step.phases) << step.left << " / " << step.right;
        // The value is checked only in steps that press; in the others the 0 in the table is a
        // filler. The test for an empty list must come first, since back() needs an element.
        if (!step.phases.empty() && step.phases.back() == P::Performed) {
            EXPECT_FLOAT_EQ(log.entries.back().second.x, step.value);
        }
    }
}

TEST_F(GameplayMap, ShouldersMakeASignedSwitchAxisAndBothTogetherNothing) {
    Frame([](host::InputState& s) { s.PressButton(pad::kLeftShoulder); });
    EXPECT_EQ(controls.Switch().value().x, -1.0f);
    // The left shoulder is still held from the frame before, so the two sides add up to -1 + 1 = 0
    // and the action goes back to waiting.
    Frame([](host::InputState& s) { s.PressButton(pad::kRightShoulder); });
    EXPECT_EQ(controls.Switch().value().x, 0.0f);
    EXPECT_EQ(controls.Switch().phase(), P::Waiting);
    // With the left side gone, the right shoulder, held all along, must show through as +1. The
    // empty frame gives the release time to land.
    Frame([](host::InputState& s) { s.ReleaseButton(pad::kLeftShoulder); });
    Frame();
    EXPECT_EQ(controls.Switch().value().x, 1.0f);
}

TEST_F(GameplayMap, ADisabledMapIsSilentDisablingCancelsAndAButtonHeldAtEnablingWaitsForRelease) {
    Log back;
    Log move;
    back.Attach(controls.Back());
    move.Attach(controls.Move());
    // A Button action and a Value action are driven together because they behave differently when
    // the map is enabled again below.
    Frame([](host::InputState& s) {
        s.PressButton(pad::kButtonEast);
        s.SetAxis(pad::kLeftStickX, 1.0f);
    });
    ASSERT_EQ(back.Phases(), (std::vector<P>{P::Started, P::Performed}));
    // The cancel events must come from Disable itself, as no Update runs before the checks.
    controls.Disable();
    EXPECT_EQ(back.Phases().back(), P::Canceled);
    EXPECT_EQ(move.Phases().back(), P::Canceled);
    const size_t seen = back.entries.size();
    Frame();
    EXPECT_EQ(back.entries.size(), seen) << "nothing while disabled";

    // The state still holds the button down and the stick at 1.0. The stick's position counts
    // immediately, but the button must first be seen released, or enabling the map would trigger
    // an action nobody pressed for.
    controls.Enable();
    Frame();
    EXPECT_EQ(back.entries.size(), seen) << "the held button is not a new press";
    EXPECT_EQ(move.Phases().back(), P::Performed) << "a deflected stick counts at once";
    // Release and press need separate frames, so that the map sees the button up in between.
    Frame([](host::InputState& s) { s.ReleaseButton(pad::kButtonEast); });
    Frame([](host::InputState& s) { s.PressButton(pad::kButtonEast); });
    EXPECT_EQ(back.Phases().back(), P::Performed) << "pressed again after the release";
}

TEST(GamepadControls, TheCallbackInterfaceHearsEveryPhaseOfEachAction) {
    // Only the action's name is recorded, so each phase shows up as one more copy of the same
    // name.
    struct Handler : GamepadControls::IGameplayActions {
        std::vector<std::string> heard;
        void OnMove(const GamepadActionContext&) override { heard.push_back("Move"); }
        void OnSwitch(const GamepadActionContext&) override { heard.push_back("Switch"); }
        void OnZoom(const GamepadActionContext&) override { heard.push_back("Zoom"); }
        void OnBack(const GamepadActionContext&) override { heard.push_back("Back"); }
        void OnRestart(const GamepadActionContext&) override { heard.push_back("Restart"); }
        void OnMenu(const GamepadActionContext&) override { heard.push_back("Menu"); }
        void OnSelect(const GamepadActionContext&) override { heard.push_back("Select"); }
        void OnReturn(const GamepadActionContext&) override { heard.push_back("Return"); }
    } handler;
    GamepadControls controls;
    controls.SetCallbacks(&handler);
    controls.Enable();
    host::InputState state;
    state.BeginFrame();
    state.PressButton(pad::kStart);
    controls.Update(state);
    // One press raises Started and Performed, hence two entries. The button is never released
    // here, so no third one follows.
    EXPECT_EQ(handler.heard, (std::vector<std::string>{"Menu", "Menu"}));
    // After the handler is removed, another button press must leave the list at its two entries.
    controls.SetCallbacks(nullptr);
    state.BeginFrame();
    state.PressButton(pad::kButtonNorth);
    controls.Update(state);
    EXPECT_EQ(handler.heard.size(), 2u);
}

TEST(GamepadActionSet, ABrokenDescriptionIsRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "C", "maps": [)", "pad: line 1"},
        {R"({"name": "C", "name": "D", "maps": []})",
         "pad: line 1, column 15: the key \"name\" is given twice"},
        {R"({"name": "C", "maps": []})", "pad: needs a non-empty \"maps\" list"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Hold", "controlType": "Button"}]}]})",
         "pad: maps[0].actions[0]: unknown type 'Hold'"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "controlType": "Vector2"}]}]})",
         "a Button action reads one number"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [], "bindings": [{"action": "A", "path": "<Gamepad>/start"}]}]})",
         "maps[0].bindings[0]: no action named 'A'"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "controlType": "Button"}],
            "bindings": [{"action": "A", "path": "<Gamepad>/turbo"}]}]})",
         "maps[0].bindings[0].path: unknown control '<Gamepad>/turbo'"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Value", "controlType": "Vector2"}],
            "bindings": [{"action": "A", "path": "<Gamepad>/start"}]}]})",
         "gives one number, which this binding cannot use"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Value", "controlType": "Axis"}],
            "bindings": [{"action": "A", "composite": "1DAxis", "parts": {"negative": "<Gamepad>/leftShoulder"}}]}]})",
         "missing part 'positive'"},
        {R"({"name": "C", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Value", "controlType": "Axis"},
            {"name": "A", "type": "Value", "controlType": "Axis"}]}]})",
         "a second action named 'A'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GamepadActionSet::FromText(c.text, "pad", error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace annelid::testing
