#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_expand.h"
#include "commands/command_batch.h"
#include "commands/command_session.h"
#include "host/core/registry.h"
#include "host/core/scene.h"
#include "movement/level_builder.h"
#include "movement/puzzle_play.h"
#include "power/power_counter.h"
#include "power/power_transmitter_pluggable.h"
#include "support/directions.h"

namespace annelid::testing {

inline std::string CellText(host::Int2 c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

inline std::string CellsText(std::span<const host::Int2> cells) {
    std::string out = "[";
    for (host::Int2 c : cells)
        out += CellText(c);
    return out + "]";
}

// A level built in code in a scene that knows every component of the area, played
// by the rules: the test makes the commands, runs them as one stored undo step,
// and compares whole-level states before and after undo or restart. A table's
// rows each build one of their own.
class PlayLevel {
public:
    explicit PlayLevel(void (*registerTypes)(host::ComponentRegistry&)) : scene(&registry), builder(scene) {
        registerTypes(registry);
    }
    virtual ~PlayLevel() = default;
    PlayLevel(const PlayLevel&) = delete;
    PlayLevel& operator=(const PlayLevel&) = delete;

    World& world() { return builder.world(); }

    // An open grid of `width` x `height` framed by terrain, with extra terrain cells.
    void Open(int32_t width, int32_t height, std::vector<host::Int2> walls = {}) {
        builder.SetTerrainDimensions(width, height);
        for (host::Int2 w : walls)
            world().SetTerrainValue(w.x, w.y, 1);
    }

    // A node on the object, so that actions there have something to hang on.
    PowerMachine& Node(host::GameObject& object) { return object.AddComponent<PowerMachine>(); }

    template <class A>
    A& AddAction(host::GameObject& object) {
        PowerTransmitter* node = object.GetComponent<PowerTransmitter>();
        if (!node)
            node = &Node(object);
        A& action = object.AddComponent<A>();
        action.transmitter = node;
        return action;
    }

    // Runs the first frame (every Start) and the level start of the rules.
    void StartLevel() {
        scene.Step(1.0 / 60.0);
        play = std::make_unique<PuzzlePlay>(builder.Root());
        play->Start();
    }
    void Frame() { scene.Step(1.0 / 60.0); }

    // Runs the commands as one batch of a new stored undo step.
    void RunStep(CommandList commands) {
        auto session = play->executor().GetNewSession();
        session->AddCommandsToNewBatch(std::move(commands));
        session->CommitLastBatch();
        play->executor().StoreSession(std::move(session));
    }
    bool Undo() { return play->Undo(); }
    void Restart() { play->Restart(); }

    // Every live object under the level root with its entity and machine state,
    // then the cell table and the spawned list.
    std::string State() {
        std::ostringstream out;
        builder.Root().VisitSubtree(true, [&](const host::GameObject& go) {
            if (go.IsDestroyed())
                return true;
            out << go.Name() << (go.ActiveSelf() ? "" : " inactive");
            if (const auto* e = go.GetComponent<Entity>()) {
                out << " at" << CellText(e->position) << " dir" << CellText(e->direction) << " cells"
                    << CellsText(e->Cells()) << (e->destroyed ? " destroyed" : "")
                    << (e->completed ? " completed" : "");
            }
            if (const auto* w = go.GetComponent<Worm>()) {
                out << " parent:" << (w->parent ? w->parent->gameObject().Name() : "-")
                    << " child:" << (w->child ? w->child->gameObject().Name() : "-");
            }
            if (const auto* x = go.GetComponent<ActionExpand>())
                out << " expanded:" << x->expanded;
            if (const auto* c = go.GetComponent<PowerCounter>())
                out << " count:" << c->currentCount << "/" << c->lastPowerState;
            Extras(go, out);
            out << "\n";
            return true;
        });
        out << "table:";
        for (int32_t y = 0; y < world().height; ++y) {
            for (int32_t x = 0; x < world().width; ++x) {
                if (Entity* e = world().position.Find({x, y}))
                    out << " " << CellText({x, y}) << "=" << e->gameObject().Name();
            }
        }
        out << "\nspawned:";
        for (Entity* e : world().spawnedEntities)
            out << " " << e->gameObject().Name();
        return out.str();
    }
    virtual void Extras(const host::GameObject&, std::ostringstream&) {}

    host::ComponentRegistry registry;
    host::Scene scene;
    LevelBuilder builder;
    std::unique_ptr<PuzzlePlay> play;
};

class PlayFixture : public ::testing::Test, public PlayLevel {
protected:
    explicit PlayFixture(void (*registerTypes)(host::ComponentRegistry&)) : PlayLevel(registerTypes) {}
};

// Runs a machine's commands as one batch of no stored step.
inline void RunBatch(CommandList commands) {
    CommandBatch batch;
    batch.AddCommands(std::move(commands));
    batch.Prepare();
    batch.Execute();
    batch.Done();
}

// Counts the world's events.
class WorldEvents : public IWorldListener {
public:
    void OnEntityAdded(Entity&) override { ++added; }
    void OnEntityRemoved(Entity&) override { ++removed; }
    void OnPowerUpdate(bool addDelay) override { ++(addDelay ? delayedPower : power); }
    void OnEndTouch() override {}
    int added = 0, removed = 0, power = 0, delayedPower = 0;
};

}  // namespace annelid::testing
