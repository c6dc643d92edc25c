#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/command_generator.h"
#include "commands/command_session.h"
#include "host/core/scene.h"
#include "support/fake_look.h"
#include "world/entity_hooks.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid::testing {

// Records what the motion animation of a segment was told.
class FakeMotion : public host::Component, public IGoalMotion {
public:
    // Null goals are recorded too, so an undone finish shows up as a trailing nullptr.
    void MoveToGoal(host::Transform* goal) override { goals.push_back(goal); }
    std::vector<host::Transform*> goals;
};

class FakeDestructible : public host::Component, public IDestructibleState {
public:
    // Copies the value to the entity on the same object, so this component belongs on an object
    // that already has one.
    void Destroyed(bool value) override {
        gameObject().GetComponent<Entity>()->destroyed = value;
        calls.push_back(value);
    }
    std::vector<bool> calls;
};

class CountingListener : public IWorldListener {
public:
    void OnEntityAdded(Entity&) override { ++added; }
    void OnEntityRemoved(Entity&) override { ++removed; }
    void OnPowerUpdate(bool addDelay) override { ++(addDelay ? delayedPower : power); }
    void OnEndTouch() override { ++endTouch; }
    int added = 0, removed = 0, power = 0, delayedPower = 0, endTouch = 0;
};

// A level root in a scene with an open 10 x 10 world, and entities made under it
// with their snapshot generators.
class CommandFixture : public ::testing::Test {
protected:
    CommandFixture() : root(scene.NewObject("Level")) {
        world.SetTerrainDimensions(10, 10);
        world.AddListener(listener);
    }

    // Only builds the object. The caller still has to add the entity to the world, which happens
    // once position and cells are set.
    template <class T, class Generator>
    T& Make(std::string name, host::Int2 at, host::Int2 facing, CellList cells) {
        host::GameObject& object = scene.NewObject(std::move(name), &root.transform());
        T& entity = object.AddComponent<T>();
        entity.position = at;
        entity.direction = facing;
        entity.cells = std::move(cells);
        object.AddComponent<Generator>();
        return entity;
    }
    Machine& Block(std::string name, host::Int2 at, CellList cells = MakeCells({{0, 0}})) {
        Machine& block =
            Make<Machine, EntityCommandGenerator>(std::move(name), at, {-1, 0}, std::move(cells));
        world.AddEntity(block);
        return block;
    }
    Body& LooseBody(std::string name, host::Int2 at, host::Int2 facing) {
        Body& body = Make<Body, WormCommandGenerator>(std::move(name), at, facing, MakeCells({{0, 0}}));
        world.AddEntity(body);
        return body;
    }
    // A head at cells[0] facing `facing`, with a body linked on each further cell.
    Head& Worm(std::string name, std::vector<host::Int2> cells, host::Int2 facing) {
        Head& head = Make<Head, WormCommandGenerator>(name, cells[0], facing, MakeCells({{0, 0}}));
        world.AddEntity(head);
        // Each body faces the segment before it: cells {4,2}, {3,2} give {4,2} - {3,2} = {1,0}.
        // Cells therefore have to be neighbours, listed from the head, with at least one given.
        // Bodies are named after the head with their index, such as H1.
        for (size_t k = 1; k < cells.size(); ++k) {
            Body& body = Make<Body, WormCommandGenerator>(name + std::to_string(k), cells[k],
                                                          cells[k - 1] - cells[k], MakeCells({{0, 0}}));
            world.AddEntity(body);
            head.AddBody(body);
        }
        return head;
    }

    // Runs the commands as one committed batch of a session, kept for undo.
    CommandSession& Run(CommandList commands) {
        sessions.push_back(std::make_unique<CommandSession>());
        sessions.back()->AddCommandsToNewBatch(std::move(commands));
        sessions.back()->CommitLastBatch();
        return *sessions.back();
    }
    template <class C, class... Args>
    CommandSession& RunOne(Args&&... args) {
        CommandList list;
        list.push_back(std::make_unique<C>(std::forward<Args>(args)...));
        return Run(std::move(list));
    }
    // Undo works on the newest session only, so repeated calls go back in reverse order of Run.
    // Dropping the session also destroys its commands, and a command's state can't be looked at
    // afterwards.
    void UndoLast() {
        CommandSession& s = *sessions.back();
        s.Prepare();
        s.Unexecute();
        s.UnDone();
        sessions.pop_back();
    }

    std::vector<host::Int2> Positions(Head& head) const {
        std::vector<host::Int2> out;
        for (annelid::Worm* w = &head; w; w = w->child)
            out.push_back(w->position);
        return out;
    }
    std::vector<host::Int2> Facings(Head& head) const {
        std::vector<host::Int2> out;
        for (annelid::Worm* w = &head; w; w = w->child)
            out.push_back(w->direction);
        return out;
    }

    // The table holds exactly the cells of `present`, each naming its entity.
    void ExpectTableHolds(std::initializer_list<const Entity*> present) const {
        // Looking up each cell finds missing or wrongly owned entries; the total finds leftovers,
        // such as an old cell that a move failed to free.
        size_t cells = 0;
        for (const Entity* e : present) {
            cells += e->Cells().size();
            for (host::Int2 c : e->Cells()) {
                EXPECT_EQ(world.position.Find(e->position + c), e) << e->gameObject().Name();
            }
        }
        EXPECT_EQ(world.position.Count(), cells);
    }

    // Declaration order matters: root is created from the scene in the constructor, so the scene
    // comes first. The sessions come last and are destroyed first, while the world and entities
    // their commands were built on still exist.
    host::Scene scene;
    host::GameObject& root;
    World world;
    CountingListener listener;
    std::vector<std::unique_ptr<CommandSession>> sessions;
};

}  // namespace annelid::testing
