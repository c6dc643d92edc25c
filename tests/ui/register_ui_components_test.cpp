#include "ui/register_ui_components.h"

#include <gtest/gtest.h>

#include "host/core/registry.h"
#include "ui/ui_order.h"

namespace annelid::testing {
namespace {

TEST(RegisterUIComponents, EveryMenuTypeByNameWithItsAuthoredFields) {
    host::ComponentRegistry registry;
    RegisterUIComponents(registry);
    RegisterUIComponents(registry);
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"MenuUISelector", {"defaultMenu", "updateUIInput", "enableSelector"}},
        {"MenuUI", {"selected"}},
        {"MenuUIVisibility", {"visibility"}},
        {"UICheckbox", {"visibility", "toggle", "value"}},
        {"UICloseMenu", {"visibility"}},
        {"UIExit", {"visibility"}},
        {"UIKeybindMenu", {"visibility", "textValue", "label"}},
        {"UIMenuAction", {"visibility"}},
        {"UIOpenMenu", {"visibility", "menuUI"}},
        {"UISliderMenu", {"visibility", "delay", "textValue", "slider", "maxValue", "minValue", "step"}},
        {"UISliderOptionsMenu", {"visibility", "delay", "textValue", "previous", "next", "options"}},
        {"UIController", {"visibility"}},
        {"MenuGraphic", {"color"}},
        {"MenuText", {}},
        {"MenuToggle", {}},
        {"MenuSlider", {}},
        {"MenuButton", {}},
        {"MenuHitArea", {"min", "max", "raycastTarget"}},
        {"MenuPointer", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const host::ComponentType* type = registry.Find(c.type);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->fields.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(type->fields[i].name, c.fields[i]);
    }
    EXPECT_EQ(registry.Find("MenuPointer")->executionOrder, kMenuPointerOrder);
    EXPECT_LT(kMenuPointerOrder, registry.Find("MenuUISelector")->executionOrder);
}

TEST(RegisterUIComponents, TheAnimationsEnablersAndScreenComponentsByName) {
    host::ComponentRegistry registry;
    RegisterUIComponents(registry);
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"ResetUIAnimation", {}},
        {"SwitchUIAnimation", {}},
        {"UndoUIAnimation", {}},
        {"PulseUIAnimationPointer", {}},
        {"UIEnabler", {}},
        {"UIStateEnabler", {"visibility"}},
        {"UISwitchStateEnabler", {"visibility"}},
        {"UIPlatformDestroyer", {}},
        {"DevOption", {}},
        {"Menu", {}},
        {"UIUnfocusButton", {}},
        {"UIVersion", {}},
        {"PlatformHelper", {}},
        {"CursorUpdater", {"tag", "timer"}},
        {"UIHoldButton", {"action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const host::ComponentType* type = registry.Find(c.type);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->fields.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(type->fields[i].name, c.fields[i]);
    }
}

}  // namespace
}  // namespace annelid::testing
