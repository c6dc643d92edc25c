#include "input/global_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "input/input_order.h"
#include "input/input_updater.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

// Writes what a test tells it to, in the frames it is told to.
class ScriptedUpdater : public InputUpdater {
public:
    // Numbers start at 1 for the rig's first frame, so writes[2] shows up at index 1 of the list
    // returned by Run.
    std::map<long long, std::vector<std::pair<InputAction, float>>> writes;  // by frame number

    void OnUpdate() override {
        auto it = writes.find(time().frameCount);
        if (it == writes.end())
            return;
        for (auto [action, value] : it->second)
            Write(action, value);
    }
};

// Reads one action in Update and in LateUpdate, wherever its order puts it.
class Peek : public host::Component {
public:
    InputAction action = InputAction::Select;
    std::vector<float> inUpdate, inLate;

protected:
    void Update() override { inUpdate.push_back(GlobalInput::GetActionAxis(action)); }
    void LateUpdate() override { inLate.push_back(GlobalInput::GetActionAxis(action)); }
};

class GlobalInputTest : public ::testing::Test {
protected:
    // The order has to be registered before a test adds its updaters; rig already exists by the
    // time SetUp runs.
    void SetUp() override { rig.registry.Add<ScriptedUpdater>("ScriptedUpdater", kInputUpdaterOrder); }
    InputRig rig;
};

TEST_F(GlobalInputTest, StartValues) {
    EXPECT_EQ(GlobalInput::InputMode, InputMode::Alt);
    EXPECT_FALSE(GlobalInput::mouse);
    EXPECT_EQ(GlobalInput::InputTag, std::nullopt);
}

TEST_F(GlobalInputTest, AnUnwrittenActionReadsZeroAndKeepsOneStateForTheRun) {
    ActionState& first = GlobalInput::GetState(InputAction::Return);
    EXPECT_FALSE(GlobalInput::GetAction(InputAction::Return));
    EXPECT_EQ(GlobalInput::GetActionAxis(InputAction::Return), 0.0f);
    // Asks for all nine states, so that a container that moved its elements would break the
    // address comparison below.
    for (int i = 0; i < 9; ++i)
        GlobalInput::GetState(static_cast<InputAction>(i));
    EXPECT_EQ(&GlobalInput::GetActionState(InputAction::Return), &first);

    first.Pressing = 1.0f;  // written by hand, outside any updater
    EXPECT_TRUE(GlobalInput::GetAction(InputAction::Return));
    rig.Run(1);
    EXPECT_EQ(first.Pressing, 0.0f) << "cleared like every other handed-out state";
}

TEST_F(GlobalInputTest, AValueIsSeenByEveryLaterReaderInItsFrameOnly) {
    auto& updater = rig.scene.NewObject("pad").AddComponent<ScriptedUpdater>();
    updater.writes[2] = {{InputAction::Select, 1.0f}};
    auto& peek = rig.scene.NewObject("peek").AddComponent<Peek>();
    std::vector<Seen> seen = rig.Run(3);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Select), (std::vector<size_t>{1}));
    EXPECT_EQ(peek.inUpdate, (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(peek.inLate, (std::vector<float>{0, 1, 0})) << "late readers run before the clearing";
}

TEST_F(GlobalInputTest, AReaderBeforeTheUpdatersSeesZero) {
    // A type of its own, because the order is registered by type and this reader needs a different
    // one from a plain Peek.
    class FirstReader : public Peek {};
    rig.registry.Add<FirstReader>("FirstReader", kInputUpdaterOrder - 1);
    auto& first = rig.scene.NewObject("first").AddComponent<FirstReader>();
    auto& updater = rig.scene.NewObject("pad").AddComponent<ScriptedUpdater>();
    updater.writes[1] = {{InputAction::Select, 1.0f}};
    rig.Run(1);
    EXPECT_EQ(first.inUpdate, (std::vector<float>{0}));
    EXPECT_EQ(rig.reader->frames.back()[InputAction::Select], 1.0f);
}

TEST_F(GlobalInputTest, TheLaterWriteWinsAndValuesAreNotAdded) {
    auto& a = rig.scene.NewObject("a").AddComponent<ScriptedUpdater>();
    auto& b = rig.scene.NewObject("b").AddComponent<ScriptedUpdater>();
    a.tag = "a";
    b.tag = "b";
    a.writes[1] = {{InputAction::Horizontal, 1.0f}};
    b.writes[1] = {{InputAction::Horizontal, -0.5f}};
    Seen seen = rig.RunOne();
    EXPECT_EQ(seen[InputAction::Horizontal], -0.5f);
    EXPECT_EQ(seen.tag, "b");
}

TEST_F(GlobalInputTest, SetInputTagNotifiesOnlyWhenTheTagChanges) {
    struct Case {
        const char* name;
        std::optional<std::string> current, next;
        bool notified;
    };
    const Case cases[] = {
        {"from no tag to a tag", std::nullopt, "keyboard", true},
        {"the same tag again", "keyboard", "keyboard", false},
        {"another device", "keyboard", "mouse", true},
        {"back to no tag", "mouse", std::nullopt, true},
        {"no tag again", std::nullopt, std::nullopt, false},
        {"an empty tag is a tag", std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalInput::InputTag = c.current;  // through the property: no notification
        std::vector<std::optional<std::string>> heard;
        // The address of heard is the key for removing the listener. The lambda captures heard by
        // reference, so it must be removed before this pass of the loop ends.
        GlobalInput::OnInputInteracted.Add(&heard,
                                           [&](const std::optional<std::string>& t) { heard.push_back(t); });
        GlobalInput::SetInputTag(c.next);
        GlobalInput::OnInputInteracted.Remove(&heard);
        EXPECT_EQ(GlobalInput::InputTag, c.next);
        if (c.notified) {
            EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{c.next}));
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(GlobalInputTest, EveryWriteMarksTheUpdaterAsTheDeviceInUse) {
    auto& updater = rig.scene.NewObject("pad").AddComponent<ScriptedUpdater>();
    updater.tag = "pad";
    updater.writes[1] = {{InputAction::Menu, 1.0f}};
    // Set by hand so that the check below can tell a cleared flag from one that was false all
    // along.
    GlobalInput::mouse = true;
    Seen seen = rig.RunOne();
    EXPECT_EQ(seen.tag, "pad");
    EXPECT_FALSE(seen.mouse);
}

// A level played on another thread (a solver's) reads and writes input of its own.
TEST_F(GlobalInputTest, EachThreadHasItsOwnInput) {
    GlobalInput::GetActionState(InputAction::Back).Pressing = 1.0f;
    GlobalInput::mouse = true;
    GlobalInput::SetInputTag("keyboard");
    // These start out different from the expected results, so a read that did not happen would
    // fail the checks.
    float backOnThread = -1.0f;
    bool mouseOnThread = true;
    std::optional<std::string> tagOnThread = "unset";
    std::thread([&] {
        backOnThread = GlobalInput::GetActionAxis(InputAction::Back);
        mouseOnThread = GlobalInput::mouse;
        tagOnThread = GlobalInput::InputTag;
        // Writes after its reads, to test the other direction: neither this value nor the tag may
        // reach the main thread.
        GlobalInput::GetActionState(InputAction::Horizontal).Pressing = 1.0f;
        GlobalInput::SetInputTag("script");
    }).join();
    EXPECT_EQ(backOnThread, 0.0f);
    EXPECT_FALSE(mouseOnThread);
    EXPECT_EQ(tagOnThread, std::nullopt);
    EXPECT_EQ(GlobalInput::GetActionAxis(InputAction::Horizontal), 0.0f);
    EXPECT_EQ(GlobalInput::InputTag, "keyboard");
    // This thread's input outlives the test, so the held undo and the tag are put back for
    // whatever runs next.
    GlobalInput::RestoreStartValues();
}

}  // namespace
}  // namespace annelid::testing
