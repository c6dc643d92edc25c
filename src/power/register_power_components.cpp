/*
 * Enters the power network's component types in the registry under their names, after the command
 * types they build on. PowerTransmitter and TransmissionMethod are absent because both are
 * abstract; only concrete kinds can be created. There is no guard against a second call: each Add
 * simply runs again, so repeating it relies on the registry accepting a name it already holds.
 */
#include "power/register_power_components.h"

#include "commands/register_command_components.h"
#include "power/laser_transmission.h"
#include "power/power_button.h"
#include "power/power_counter.h"
#include "power/power_line.h"
#include "power/power_manager.h"
#include "power/power_transmitter_mystic.h"
#include "power/power_transmitter_pluggable.h"
#include "power/power_worm_part.h"
#include "power/wireless_transmission.h"

namespace annelid {

void RegisterPowerComponents(host::ComponentRegistry& registry) {
    RegisterCommandComponents(registry);
    registry.Add<PowerLine>("PowerLine");
    registry.Add<PowerButton>("PowerButton");
    registry.Add<PowerCounter>("PowerCounter");
    registry.Add<PowerTransmitterMystic>("PowerTransmitterMystic");
    registry.Add<PowerTransmitterPluggable>("PowerTransmitterPluggable");
    registry.Add<PowerMachine>("PowerMachine");
    registry.Add<PowerWormPart>("PowerWormPart");
    registry.Add<LaserTransmission>("LaserTransmission");
    registry.Add<WirelessTransmission>("WirelessTransmission");
    registry.Add<PowerManager>("PowerManager");
}

}  // namespace annelid
