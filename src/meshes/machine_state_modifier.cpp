#include "meshes/machine_state_modifier.h"

#include "movement/movement_controller.h"
#include "power/power_transmitter.h"

namespace annelid {

void MachineStateModifier::UpdateState() {
    CheckSource();
    CheckPushable();
    CheckDestructible();
}

void MachineStateModifier::CheckSource() {
    if (!iconMesh)
        return;
    const auto* node = gameObject().GetComponent<PowerTransmitter>();
    size_t icon = 0;
    if (node && node->isSource)
        icon = node->isInverted ? 2 : 1;
    // A list authored short shows nothing rather than reading past its end.
    iconMesh->SetSharedMesh(icon < poweredIcon.size() ? poweredIcon[icon] : nullptr);
}

void MachineStateModifier::CheckPushable() {
    if (auto* controller = gameObject().GetComponent<MovementController>())
        controller->pushable = pushable;
    if (host::GameObject* fixed = fixedRepresentation.Get())
        fixed->SetActive(!pushable);
}

// The destructible component takes its flag from here once there is one; the
// base already shows which kind the machine is.
void MachineStateModifier::CheckDestructible() {
    if (baseMesh)
        baseMesh->SetSharedMesh(destructible ? destructibleMesh : normalMesh);
}

}  // namespace annelid
