#pragma once

#include <cstdint>
#include <vector>

#include "commands/command_batch.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/ordered.h"
#include "power/node_lookup.h"
#include "power/power_line.h"
#include "power/power_transmitter.h"
#include "power/powered_action_sequence.h"
#include "power/transmitter_set.h"
#include "world/world.h"
#include "world/world_holder.h"
#include "world/world_listener.h"

namespace annelid {

// Owns the power network of the level being played: collects its nodes at setup,
// and on each request resets every node, propagates power from the sources, powers
// what it reached and gathers the actions' commands into one batch per priority.
class PowerManager : public host::Component, public IWorldListener {
public:
    World* world = nullptr;
    std::vector<PowerLine*> powerLines;
    host::OrderedSet<PowerTransmitter*> transmitters;
    // Inverted sources first, each group in authored order.
    std::vector<PowerTransmitter*> sources;
    // Element i: the nodes with actions whose priority is i.
    std::vector<PoweredActionSequence> powered_actions;

    ~PowerManager() override;

    // Collects the network under `worldObject` (whose WorldHolder gives the world) and
    // settles it once without commands. Run after the level's objects have started.
    void Setup(host::GameObject& worldObject);
    // Forgets the level and stops listening to its world.
    void Clear();
    void AddToPoweredActionSequence(PowerTransmitter& transmitter);
    PoweredActionSequence& GetPoweredActionSequence(int id);
    // One evaluation; the batches in ascending priority, none for a priority
    // whose nodes made no command. `firstIteration`: the first of a move.
    std::vector<CommandBatch> UpdateSignals(bool firstIteration);
    // One evaluation that only recomputes powered states (after setup and undo).
    void UpdateSignalSate(bool firstIteration);
    // The propagation: the reached nodes, in the order they were reached.
    TransmitterSet GetUpdatedSignals();

    // The nodes the latest evaluation reached, in the order reached (for tracing).
    const TransmitterSet& LastReached() const { return lastReached_; }

    void OnEntityAdded(Entity& e) override;
    void OnEntityRemoved(Entity& e) override;
    void OnPowerUpdate(bool) override {}
    void OnEndTouch() override {}

private:
    void Evaluate(bool force, EvaluationKind kind);
    void Propagate(TransmitterSet& reached);
    void StopListening();

    host::Ref<WorldHolder> holder_;
    TransmitterSet lastReached_;
    // Each propagation stamps the nodes it reached and settled with its own
    // number, so membership needs no set of its own and costs nothing to empty.
    // A node only ever meets the propagations of the level it belongs to.
    uint64_t propagations_ = 0;
    std::vector<PowerTransmitter*> stack_;
    TransmitterSet expanded_;
    bool propagating_ = false;
    // The storage of the node index each propagation builds.
    NodeIndexScope::Storage nodeIndex_;
};

}  // namespace annelid
