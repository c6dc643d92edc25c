#include "ui/register_ui_components.h"

#include "ui/cursor_updater.h"
#include "ui/menu_pointer.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widget_binding.h"
#include "ui/menu_widgets.h"
#include "ui/ui_animations.h"
#include "ui/ui_checkbox.h"
#include "ui/ui_hold_button.h"
#include "ui/ui_keybind_menu.h"
#include "ui/ui_menu_actions.h"
#include "ui/ui_order.h"
#include "ui/ui_screen_components.h"
#include "ui/ui_slider_menu.h"
#include "ui/ui_slider_options_menu.h"
#include "ui/ui_state_enablers.h"

namespace annelid {

void RegisterUIComponents(host::ComponentRegistry& registry) {
    registry.Add<MenuPointer>("MenuPointer", kMenuPointerOrder);
    registry.Add<MenuUISelector>("MenuUISelector");
    registry.Add<MenuUI>("MenuUI");
    registry.Add<MenuUIVisibility>("MenuUIVisibility");
    registry.Add<UICheckbox>("UICheckbox");
    registry.Add<UICloseMenu>("UICloseMenu");
    registry.Add<UIExit>("UIExit");
    registry.Add<UIKeybindMenu>("UIKeybindMenu");
    registry.Add<UIMenuAction>("UIMenuAction");
    registry.Add<UIOpenMenu>("UIOpenMenu");
    registry.Add<UISliderMenu>("UISliderMenu");
    registry.Add<UISliderOptionsMenu>("UISliderOptionsMenu");
    registry.Add<UIController>("UIController");
    registry.Add<MenuGraphic>("MenuGraphic");
    registry.Add<MenuText>("MenuText");
    registry.Add<MenuToggle>("MenuToggle");
    registry.Add<MenuSlider>("MenuSlider");
    registry.Add<MenuButton>("MenuButton");
    registry.Add<MenuHitArea>("MenuHitArea");
    registry.Add<MenuWidgetBinding>("MenuWidgetBinding");
    registry.Add<ResetUIAnimation>("ResetUIAnimation");
    registry.Add<SwitchUIAnimation>("SwitchUIAnimation");
    registry.Add<UndoUIAnimation>("UndoUIAnimation");
    registry.Add<PulseUIAnimationPointer>("PulseUIAnimationPointer");
    registry.Add<UIEnabler>("UIEnabler");
    registry.Add<UIStateEnabler>("UIStateEnabler");
    registry.Add<UISwitchStateEnabler>("UISwitchStateEnabler");
    registry.Add<UIPlatformDestroyer>("UIPlatformDestroyer");
    registry.Add<DevOption>("DevOption");
    registry.Add<Menu>("Menu");
    registry.Add<UIUnfocusButton>("UIUnfocusButton");
    registry.Add<UIVersion>("UIVersion");
    registry.Add<PlatformHelper>("PlatformHelper");
    registry.Add<CursorUpdater>("CursorUpdater");
    registry.Add<UIHoldButton>("UIHoldButton");
}

}  // namespace annelid
