#include "power/power_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "power/node_lookup.h"
#include "power/wireless_transmissions.h"

namespace annelid {

PowerManager::~PowerManager() {
    StopListening();
}

void PowerManager::Setup(host::GameObject& worldObject) {
    Clear();
    WorldHolder* holder = worldObject.GetComponentInChildren<WorldHolder>();
    if (!holder)
        return;
    holder_ = host::Ref<WorldHolder>(holder);
    world = &holder->world;
    powerLines = worldObject.GetComponentsInChildren<PowerLine>();
    const std::vector<PowerTransmitter*> nodes = worldObject.GetComponentsInChildren<PowerTransmitter>();
    world->AddListener(*this);
    for (PowerTransmitter* node : nodes) {
        if (node->isSource)
            sources.push_back(node);
        if (node->ContainsActions())
            AddToPoweredActionSequence(*node);
        transmitters.Add(node);
    }
    // Stable, so sources of the same inversion keep their authored order and the
    // result never depends on the sort's implementation.
    std::stable_sort(
        sources.begin(), sources.end(),
        [](const PowerTransmitter* a, const PowerTransmitter* b) { return a->isInverted && !b->isInverted; });
    for (PowerLine* line : powerLines)
        world->SetPowerLine(*line);
    UpdateSignalSate(true);
}

void PowerManager::Clear() {
    StopListening();
    powered_actions.clear();
    sources.clear();
    transmitters.Clear();
    powerLines.clear();
    lastReached_.Clear();
    world = nullptr;
}

void PowerManager::StopListening() {
    if (WorldHolder* holder = holder_.Get())
        holder->world.RemoveListener(*this);
    holder_ = {};
}

void PowerManager::AddToPoweredActionSequence(PowerTransmitter& transmitter) {
    GetPoweredActionSequence(transmitter.priority).Add(transmitter);
}

// A negative priority breaks a rule of the level data; it runs with priority 0.
PoweredActionSequence& PowerManager::GetPoweredActionSequence(int id) {
    const size_t index = static_cast<size_t>(std::max(id, 0));
    while (powered_actions.size() <= index)
        powered_actions.emplace_back();
    return powered_actions[index];
}

TransmitterSet PowerManager::GetUpdatedSignals() {
    TransmitterSet reached;
    Propagate(reached);
    return reached;
}

void PowerManager::Propagate(TransmitterSet& reached) {
    reached.Clear();
    if (!world || sources.empty())
        return;
    const uint64_t mark = ++propagations_;
    WirelessTransmissions::IndexScope wirelessIndex;
    // A propagation started from inside an expansion files the nodes anew into
    // memory of its own, leaving the running one's index as it found it.
    std::unique_ptr<NodeIndexScope::Storage> nestedIndex =
        propagating_ ? std::make_unique<NodeIndexScope::Storage>() : nullptr;
    NodeIndexScope nodeIndex(world->width, world->height, transmitters.Items(),
                             nestedIndex ? *nestedIndex : nodeIndex_);
    stack_.clear();
    for (PowerTransmitter* source : sources) {
        stack_.push_back(source);
        if (source->reachedMark_ != mark) {
            source->reachedMark_ = mark;
            reached.AddNew(source);
        }
    }
    // One set serves every expansion; a propagation started from inside an
    // expansion gets a set of its own (on the heap: an empty set on the stack
    // costs every propagation its zeroing).
    std::unique_ptr<TransmitterSet> nested = propagating_ ? std::make_unique<TransmitterSet>() : nullptr;
    TransmitterSet& expanded = nested ? *nested : expanded_;
    const bool outermost = !propagating_;
    propagating_ = true;
    while (!stack_.empty()) {
        PowerTransmitter* t = stack_.back();
        stack_.pop_back();
        t->settledMark_ = mark;
        expanded.Clear();
        t->ExpandSignal(*world, expanded);
        for (PowerTransmitter* n : expanded) {
            if (n->settledMark_ != mark) {
                t->UpdateConnectedState(*n);
                if (n->connected)
                    n->settledMark_ = mark;
            }
            if (n->reachedMark_ != mark && n->connected) {
                n->reachedMark_ = mark;
                reached.AddNew(n);
                stack_.push_back(n);
            }
        }
    }
    if (outermost)
        propagating_ = false;
}

void PowerManager::Evaluate(bool force, EvaluationKind kind) {
    for (PowerTransmitter* node : transmitters) {
        node->evaluation = kind;
        node->Reset(force);
    }
    Propagate(lastReached_);
    // By index: a listener that makes the world drop a node empties the list.
    for (size_t i = 0; i < lastReached_.Size(); ++i)
        lastReached_.Items()[i]->Power();
}

std::vector<CommandBatch> PowerManager::UpdateSignals(bool firstIteration) {
    Evaluate(firstIteration, EvaluationKind::WithCommands);
    std::vector<CommandBatch> batches;
    for (PoweredActionSequence& sequence : powered_actions) {
        CommandBatch batch;
        for (PowerTransmitter* node : sequence.Actions()) {
            CommandList commands = node->GetCommands();
            if (!commands.empty())
                batch.AddCommands(std::move(commands));
        }
        if (batch.Count() > 0) {
            if (batches.empty())
                batches.reserve(powered_actions.size());
            batches.push_back(std::move(batch));
        }
    }
    return batches;
}

// The callers pass true and the reset is then not forced: the counts of the move
// being undone stay as they are.
void PowerManager::UpdateSignalSate(bool firstIteration) {
    Evaluate(!firstIteration, EvaluationKind::StateOnly);
}

void PowerManager::OnEntityAdded(Entity& e) {
    if (PowerTransmitter* node = NodeOn(e.gameObject()))
        transmitters.Add(node);
}

void PowerManager::OnEntityRemoved(Entity& e) {
    if (PowerTransmitter* node = NodeOn(e.gameObject())) {
        transmitters.Remove(node);
        lastReached_.Clear();
    }
}

}  // namespace annelid
