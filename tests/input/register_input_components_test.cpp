#include "input/register_input_components.h"

#include <gtest/gtest.h>

#include "host/core/scene.h"
#include "input/input_order.h"
#include "input/mouse_input_updater.h"
#include "input/touch_input_updater.h"

namespace annelid::testing {
namespace {

TEST(RegisterInputComponents, UpdatersComeFirstAndTheClearingLast) {
    host::ComponentRegistry registry;
    RegisterInputComponents(registry);
    for (const char* updater : {"KeyboardInputUpdater", "MouseInputUpdater", "TouchInputUpdater"}) {
        // Fatal, because the next line dereferences the entry that was looked up.
        ASSERT_NE(registry.Find(updater), nullptr) << updater;
        EXPECT_LT(registry.Find(updater)->executionOrder, 0) << updater;
    }
    ASSERT_NE(registry.Find("GlobalInput"), nullptr);
    EXPECT_EQ(registry.Find("GlobalInput")->executionOrder, kGlobalInputOrder);
}

TEST(RegisterInputComponents, SceneContentSetsTheTagsAndThresholds) {
    struct Case {
        const char* type;
        const char* field;
        host::FieldValue value;  // numbers exact in float, so they read back unchanged
    };
    const Case cases[] = {
        {"KeyboardInputUpdater", "tag", "keyboard"},     {"KeyboardInputUpdater", "velocity", 12.0},
        {"MouseInputUpdater", "tag", "mouse"},           {"MouseInputUpdater", "dragThreshold", 40.0},
        {"MouseInputUpdater", "sensitivity", 0.25},      {"TouchInputUpdater", "pitchSensitivity", 2.0},
        {"TouchInputUpdater", "dragSensitivity", 0.125},
    };
    host::ComponentRegistry registry;
    RegisterInputComponents(registry);
    // The scene creates components by type name through this registry, so the registry is filled
    // first and, being declared earlier, is destroyed after the scene.
    host::Scene scene(&registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        host::Component* component = scene.NewObject(c.type).AddComponent(c.type);
        ASSERT_NE(component, nullptr);
        const host::ComponentField* field = registry.Find(c.type)->FindField(c.field);
        ASSERT_NE(field, nullptr);
        host::DecodeContext context;
        ASSERT_TRUE(field->decode(*component, c.value, context)) << context.error;
        // Decoding writes into the live component and encoding reads it back, so a field bound to
        // the wrong member or only half connected shows up here.
        EXPECT_EQ(field->encode(*component), c.value);
    }
}

}  // namespace
}  // namespace annelid::testing
