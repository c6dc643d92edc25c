#include "input/register_input_components.h"

#include "input/global_input.h"
#include "input/input_order.h"
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/scripted_moves.h"
#include "input/touch_input_updater.h"

namespace annelid {

void RegisterInputComponents(host::ComponentRegistry& registry) {
    registry.Add<GlobalInput>("GlobalInput", kGlobalInputOrder);
    registry.Add<KeyboardInputUpdater>("KeyboardInputUpdater", kInputUpdaterOrder);
    registry.Add<MouseInputUpdater>("MouseInputUpdater", kInputUpdaterOrder);
    registry.Add<TouchInputUpdater>("TouchInputUpdater", kInputUpdaterOrder);
    registry.Add<ScriptedMoves>("ScriptedMoves", kInputUpdaterOrder);
}

}  // namespace annelid
