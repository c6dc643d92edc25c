#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/action_command.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "power/power_manager.h"
#include "power/power_transmitter_pluggable.h"
#include "power/powered_action.h"
#include "power/wireless_transmissions.h"
#include "world/cell_list.h"
#include "world/entity.h"
#include "world/world_holder.h"

namespace annelid::testing {

// How a node is placed: its entity's cells and the node's own offsets, all given
// unrotated (the entity never turns unless `facing` is set).
struct NodeLayout {
    std::vector<host::Int2> cells = {{0, 0}};
    std::vector<host::Int2> sockets;
    std::vector<host::Int2> source = {{0, 0}};
    bool isSource = false;
    bool isInverted = false;
    bool powerGrid = false;
    bool poweredByGrid = false;
    bool transparent = false;
    int priority = 0;
    // Unset: the entity keeps one facing (globalDir) and offsets are world offsets.
    std::optional<host::Int2> facing;
};

// An action that records what it was asked and answers with `commands` no-op commands.
// Running one of its commands appends `tag` to `ran`, when given.
class RecordingAction : public IPoweredAction {
public:
    explicit RecordingAction(int commands = 1, std::string tag = {}, std::vector<std::string>* ran = nullptr)
        : commands_(commands), tag_(std::move(tag)), ran_(ran) {}

    CommandList GetCommands(bool isPowered, bool wasPowered) override {
        calls.emplace_back(isPowered, wasPowered);
        CommandList list;
        for (int i = 0; i < commands_; ++i) {
            std::function<void()> run;
            if (ran_)
                run = [this] { ran_->push_back(tag_); };
            list.push_back(std::make_unique<ActionCommand>(run, nullptr));
        }
        return list;
    }

    std::vector<std::pair<bool, bool>> calls;

private:
    int commands_;
    std::string tag_;
    std::vector<std::string>* ran_;
};

// A relay that notes its name each time it is expanded.
class ExpansionProbe : public PowerMachine {
public:
    std::vector<std::string>* log = nullptr;

    void ExpandSignal(World& world, TransmitterSet& result) override {
        if (log)
            log->push_back(gameObject().Name());
        PowerMachine::ExpandSignal(world, result);
    }
};

// The nodes `node` passes power to, as one propagation step finds them.
inline TransmitterSet Expanded(PowerTransmitter& node, World& world) {
    TransmitterSet result;
    node.ExpandSignal(world, result);
    return result;
}

// Remembers every state a node's listeners heard.
class PowerLog : public IPowerEvents {
public:
    void OnPowered(bool state) override { states.push_back(state); }
    std::vector<bool> states;
};

// A level root with a world (open floor framed by terrain), the nodes built on it
// and a power manager on an object of its own, as in the game scene.
class PowerLevel {
public:
    explicit PowerLevel(int32_t width = 12, int32_t height = 8)
        : root(scene.NewObject("Level")),
          world(root.AddComponent<WorldHolder>().world),
          manager(scene.NewObject("Game").AddComponent<PowerManager>()) {
        world.SetTerrainDimensions(width, height);
    }
    ~PowerLevel() { WirelessTransmissions::Clear(); }

    template <class Node = PowerMachine, class E = Machine>
    Node& Add(std::string name, host::Int2 at, const NodeLayout& layout = {}) {
        host::GameObject& object = scene.NewObject(std::move(name), &root.transform());
        E& entity = object.AddComponent<E>();
        entity.position = at;
        entity.globalDir = !layout.facing.has_value();
        entity.direction = layout.facing.value_or(host::Int2{-1, 0});
        entity.transparent = layout.transparent;
        entity.cells = MakeCells(layout.cells);
        Node& node = object.AddComponent<Node>();
        node.sockets = MakeCells(layout.sockets);
        node.source = MakeCells(layout.source);
        node.isSource = layout.isSource;
        node.isInverted = layout.isInverted;
        node.powerGrid = layout.powerGrid;
        node.poweredByGrid = layout.poweredByGrid;
        node.priority = layout.priority;
        world.AddEntity(entity);
        return node;
    }

    // A plain block without a node.
    Machine& AddBlock(std::string name, host::Int2 at, bool transparent = false) {
        host::GameObject& object = scene.NewObject(std::move(name), &root.transform());
        Machine& block = object.AddComponent<Machine>();
        block.position = at;
        block.globalDir = true;
        block.transparent = transparent;
        block.cells = MakeCells({{0, 0}});
        world.AddEntity(block);
        return block;
    }

    void SetTerrain(host::Int2 cell) { world.SetTerrainValue(cell.x, cell.y, 1); }

    // Runs the first-frame entry points, then sets the network up.
    void Start() {
        scene.Step(0.0);
        manager.Setup(root);
    }

    host::Scene scene;
    host::GameObject& root;
    World& world;
    PowerManager& manager;
};

// Sockets and source that join two horizontally adjacent relays both ways.
inline NodeLayout Relay(std::vector<host::Int2> sockets = {{1, 0}, {-1, 0}}) {
    NodeLayout layout;
    layout.sockets = std::move(sockets);
    return layout;
}

inline NodeLayout Source(std::vector<host::Int2> sockets = {{1, 0}, {-1, 0}}, bool inverted = false) {
    NodeLayout layout = Relay(std::move(sockets));
    layout.isSource = true;
    layout.isInverted = inverted;
    return layout;
}

}  // namespace annelid::testing
