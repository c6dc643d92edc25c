#include "host/input/input_service.h"

#include <gtest/gtest.h>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/input/scripted_input.h"

namespace annelid::testing {
namespace {

using namespace host;

// Reads the scene's input the way any component does.
class KeyWatcher : public Component {
public:
    std::vector<bool> downInUpdate;
    std::vector<int32_t> guiKeys;

protected:
    void Update() override {
        InputService* input = InputService::Find(scene());
        // A scene without a service records false here instead of dereferencing null.
        downInUpdate.push_back(input && input->state().GetKeyDown(KeyCode::Space));
    }
    void OnGui(const GuiEvent& event) override {
        if (event.kind == GuiEvent::Kind::KeyDown)
            guiKeys.push_back(event.keyCode);
    }
};

class InputServiceTest : public ::testing::Test {
protected:
    ComponentRegistry registry;
    Scene scene{&registry};
    ScriptedInput script;
};

TEST_F(InputServiceTest, ComponentsSeeTheFramesInputInTheirFirstUpdate) {
    InputService service(scene, script);
    auto& watcher = scene.NewObject("watcher").AddComponent<KeyWatcher>();
    // Script frames count from 0, so the press at 1 lands in the second Step and gives {false,
    // true, false}.
    script.At(1).PressKey(KeyCode::Space);
    for (int i = 0; i < 3; ++i)
        scene.Step(0.02);
    EXPECT_EQ(watcher.downInUpdate, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(watcher.guiKeys, (std::vector<int32_t>{' '}));
}

TEST_F(InputServiceTest, FoundOnlyForItsSceneAndOnlyWhileItLives) {
    Scene other(&registry);
    {
        InputService service(scene, script);
        EXPECT_EQ(InputService::Find(scene), &service);
        EXPECT_EQ(InputService::Find(other), nullptr);
    }
    EXPECT_EQ(InputService::Find(scene), nullptr);
    EXPECT_FALSE(scene.hooks().pollInput);
    scene.Step(0.02);  // a scene whose input went away still runs
}

}  // namespace
}  // namespace annelid::testing
