#pragma once

#include <cstdint>
#include <vector>

#include "commands/command.h"
#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/core/ordered.h"
#include "host/core/registry.h"
#include "power/node_lookup.h"
#include "power/power_events.h"
#include "power/powered_action.h"
#include "power/transmitter_set.h"
#include "world/cell_list.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

class PowerManager;

// Which kind of evaluation a node is taking part in. A state-only evaluation
// (after level setup and after undo) recomputes powered states and must change
// nothing that only a command could put back.
enum class EvaluationKind { WithCommands, StateOnly };

// A node of the level's power network, on the same object as its Entity: where it
// looks for neighbours to power (sockets), where it can be powered (source), whether
// it generates power, and the actions that hang on it. Kinds override the expansion.
class PowerTransmitter : public host::Component {
    friend class PowerManager;
    friend class NodeIndexScope;
    // The propagation that last reached / settled this node (see PowerManager).
    // Declared first, with `connected` and the note of the node's record: the
    // propagation reads them of every node it meets, and near the start of the
    // object they share the cache lines it reads anyway.
    uint64_t reachedMark_ = 0;
    uint64_t settledMark_ = 0;
    // The filing this node's record belongs to, and its place (see NodeIndexScope).
    uint64_t filedIn_ = 0;
    uint32_t filedAt_ = 0;

public:
    bool connected = false;
    annelid::Entity* _entity = nullptr;
    // Local offsets of the cells in which this node looks for neighbours to power.
    CellList sockets = MakeCells({});
    // Local offsets of this node's own connection cells (for a line: every cell it covers).
    CellList source = MakeCells({});
    StateListener listeners;
    bool isSource = false;
    // Feeds the power lines under its source cells.
    bool powerGrid = false;
    // Takes power from a power line under one of its source cells.
    bool poweredByGrid = false;
    bool containActions = false;
    bool isPowered = false;
    // Inverts both the output and the powered state.
    bool isInverted = false;
    // The actions see the opposite of `isPowered`.
    bool isActionInverted = false;
    bool lastPower = false;
    // Evaluations since the last forced reset in which the propagation reached the node.
    int32_t timesExecuted = 0;
    // The powered-action sequence the actions run in; 0 runs first.
    int32_t priority = 0;
    host::OrderedSet<IPoweredAction*> actions;
    EvaluationKind evaluation = EvaluationKind::WithCommands;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<CellList>("sockets", &T::sockets)
            .template Field<CellList>("source", &T::source)
            .template Field<bool>("isSource", &T::isSource)
            .template Field<bool>("powerGrid", &T::powerGrid)
            .template Field<bool>("poweredByGrid", &T::poweredByGrid)
            .template Field<bool>("isInverted", &T::isInverted)
            .template Field<bool>("isActionInverted", &T::isActionInverted)
            .template Field<int32_t>("priority", &T::priority);
    }

    // The entity on the same object, looked up once; inline, as propagation asks
    // it of every node it passes.
    annelid::Entity* Entity() { return _entity ? _entity : FindEntity(); }
    bool ContainsActions() const { return containActions; }
    bool Connected() const { return connected; }
    bool Executed() const { return timesExecuted > 0; }
    // What the node passes to the neighbours it expands to.
    bool Output() const { return connected != isInverted; }

    void AddAction(IPoweredAction& a);
    void AddListener(IPowerEvents& listener);

    virtual bool CanTransferPower();
    // CanTransferPower, from the node's record while a propagation runs.
    bool Carries();
    void Reset(bool force);
    void Power();
    virtual void AddToObject(TransmitterSet& list, PowerTransmitter& pt);
    void UpdateConnectedState(PowerTransmitter& pt);
    // Adds the nodes this one passes power to into `result`, which the caller
    // hands in empty and may reuse from one node to the next.
    virtual void ExpandSignal(World& world, TransmitterSet& result);
    bool CanConnectToTransmitter(PowerTransmitter& transmitter);
    virtual void OnPowered() = 0;
    virtual CommandList GetCommands();

    // Whether `cell` (a grid cell) is one of this node's source cells.
    bool HasSourceAt(host::Int2 cell);

protected:
    // The node on the entity that holds `cell`, if that entity carries one.
    static PowerTransmitter* NodeAt(World& world, host::Int2 cell);

private:
    annelid::Entity* FindEntity();
    // ExpandSignal's socket part for a node the running propagation filed.
    void ExpandFiled(World& world, const NodeIndexScope& index, const FiledNode& filed,
                     TransmitterSet& result);
};

}  // namespace annelid
