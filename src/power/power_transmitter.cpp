/*
 * Carries one node of the power network through an evaluation. Reset() remembers the old state and
 * seeds `connected`, UpdateConnectedState() hands this node's output to a neighbour, Power()
 * settles `isPowered` and tells the listeners, and GetCommands() turns the outcome into commands.
 * ExpandSignal() finds the neighbours by mapping local cell offsets through the entity on the same
 * object. Reset() has to open each evaluation, since `connected` is only ever raised after it.
 */
#include "power/power_transmitter.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "power/node_lookup.h"
#include "power/power_line.h"

namespace annelid {

annelid::Entity* PowerTransmitter::FindEntity() {
    _entity = gameObject().GetComponent<annelid::Entity>();
    return _entity;
}

void PowerTransmitter::AddAction(IPoweredAction& a) {
    containActions = true;
    actions.Add(&a);
}

void PowerTransmitter::AddListener(IPowerEvents& listener) {
    // The callback keeps a reference, so the listener has to outlive its entry here.
    listeners.Add(&listener, [&listener](bool state) { listener.OnPowered(state); });
}

// A node without an entity breaks a rule of the level data; it then carries
// nothing rather than reading cells it does not have.
bool PowerTransmitter::CanTransferPower() {
    annelid::Entity* e = Entity();
    return e && !e->destroyed;
}

void PowerTransmitter::Reset(bool force) {
    if (force)
        timesExecuted = 0;
    // Saved before `isPowered` is cleared; in the other order the actions would be told the node
    // had been off each time.
    lastPower = isPowered;
    isPowered = false;
    // A plain source starts connected, so Output() is true != false. An inverted source starts
    // unconnected and still gives power, false != true, until a powered neighbour connects it and
    // turns it off.
    connected = isSource && !isInverted;
    listeners(false);
}

void PowerTransmitter::Power() {
    isPowered = connected != isInverted;
    listeners(isPowered);
    OnPowered();
    ++timesExecuted;
}

void PowerTransmitter::AddToObject(TransmitterSet& list, PowerTransmitter& pt) {
    list.Add(&pt);
}

void PowerTransmitter::UpdateConnectedState(PowerTransmitter& pt) {
    // Works as an OR over the neighbours: one powered neighbour is enough, and a later unpowered
    // one cannot take the connection back.
    if (!pt.connected)
        pt.connected = Output();
}

PowerTransmitter* PowerTransmitter::NodeAt(World& world, host::Int2 cell) {
    annelid::Entity* occupant = nullptr;
    if (world.CheckPosition(cell, occupant) != PositionState::Entity || !occupant)
        return nullptr;
    return NodeOn(*occupant);
}

void PowerTransmitter::ExpandSignal(World& world, TransmitterSet& result) {
    if (!CanTransferPower())
        return;
    annelid::Entity& self = *Entity();
    // Lines under the source cells are added without the socket test that entity nodes go through
    // below.
    if (powerGrid) {
        for (host::Int2 offset : CellsOf(source)) {
            PowerLine* line = nullptr;
            if (world.GetPowerLine(self.FromLocalToWorld(offset), line))
                AddToObject(result, *line);
        }
    }
    for (host::Int2 offset : CellsOf(sockets)) {
        PowerTransmitter* pt = NodeAt(world, self.FromLocalToWorld(offset));
        // Finding a node in a socket cell is not enough: that node must also have a socket on one
        // of this node's source cells.
        if (pt && pt->CanTransferPower() && pt->CanConnectToTransmitter(*this))
            AddToObject(result, *pt);
    }
}

bool PowerTransmitter::CanConnectToTransmitter(PowerTransmitter& transmitter) {
    annelid::Entity* self = Entity();
    annelid::Entity* other = transmitter.Entity();
    if (!self || !other)
        return false;
    const auto mine = CellsOf(sockets);
    for (host::Int2 offset : CellsOf(transmitter.source)) {
        // Goes through world cells because the two offsets belong to different entities. If the
        // other's source lands on a world cell that is (1, 0) in local terms here, a socket at (1,
        // 0) makes the connection.
        const host::Int2 local = self->FromWorldToLocal(other->FromLocalToWorld(offset));
        if (std::find(mine.begin(), mine.end(), local) != mine.end())
            return true;
    }
    return false;
}

CommandList PowerTransmitter::GetCommands() {
    CommandList list;
    // After a forced reset, a node never reached (count 0) still reports its unpowered state and
    // the first Power() (count 1) reports too; from the second on the node stays silent until the
    // next forced reset.
    if (timesExecuted > 1 || !CanTransferPower() || Entity()->destroyed)
        return list;
    for (IPoweredAction* action : actions) {
        CommandList made = action->GetCommands(isPowered != isActionInverted, lastPower);
        // Most nodes have one action: its list is taken over rather than copied.
        if (list.empty()) {
            list = std::move(made);
            continue;
        }
        for (auto& command : made)
            list.push_back(std::move(command));
    }
    return list;
}

bool PowerTransmitter::HasSourceAt(host::Int2 cell) {
    annelid::Entity* self = Entity();
    if (!self)
        return false;
    const host::Int2 local = self->FromWorldToLocal(cell);
    const auto cells = CellsOf(source);
    return std::find(cells.begin(), cells.end(), local) != cells.end();
}

}  // namespace annelid
