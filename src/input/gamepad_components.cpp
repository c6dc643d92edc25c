/*
 * Registers both gamepad updaters by name with one shared order constant, which ranks neither
 * before the other.
 */
#include "input/gamepad_components.h"

#include "input/gamepad_updater.h"
#include "input/gamepad_xinput_updater.h"
#include "input/input_order.h"

namespace annelid {

void RegisterGamepadComponents(host::ComponentRegistry& registry) {
    registry.Add<GamepadUpdater>("GamepadUpdater", kInputUpdaterOrder);
    registry.Add<XInputUpdater>("XInputUpdater", kInputUpdaterOrder);
}

}  // namespace annelid
