#pragma once

#include <algorithm>
#include <vector>

#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/destroyer_command.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"
#include "destruction/register_destruction_components.h"
#include "support/play_fixture.h"

namespace annelid::testing {

// Puts the hits in a fixed order, so they can be compared with a written list whatever order the
// set iterates in.
inline std::vector<host::Int2> Sorted(const HitSet& hits) {
    std::vector<host::Int2> out(hits.begin(), hits.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Records what a destructible told its listeners.
class RecordingListener : public DestructibleListener {
public:
    // Both lists grow by one on each call, so the same index in states and hits belongs to the
    // same notice.
    void OnDestroyed(bool destroyed, const std::optional<HitList>& hitPoints) override {
        states.push_back(destroyed);
        hits.push_back(hitPoints);
    }
    std::vector<bool> states;
    std::vector<std::optional<HitList>> hits;
};

class DestructionFixture : public PlayFixture {
protected:
    DestructionFixture() : PlayFixture(RegisterDestructionComponents) {
        registry.Add<RecordingListener>("RecordingListener");
        world().AddListener(events);
    }

    void Extras(const host::GameObject& go, std::ostringstream& out) override {
        if (const auto* laser = go.GetComponent<ActionLaser>())
            out << " beam:" << laser->distance;
        for (const auto* d : go.GetComponents<Destructible>())
            out << " hitPoints:" << (d->hitPoints ? CellsText(*d->hitPoints) : "none");
    }

    Machine& Crate(std::string name, host::Int2 at, bool destructible = true) {
        Machine& crate = builder.AddBlock(std::move(name), at);
        crate.gameObject().AddComponent<EntityDestructible>().destructible = destructible;
        return crate;
    }
    // Cells are offsets from at: with at {3, 3}, cell {1, 0} covers grid cell {4, 3}.
    Machine& SplitBlock(std::string name, host::Int2 at, std::vector<host::Int2> cells) {
        Machine& block = builder.AddBlock(std::move(name), at, MakeCells(std::move(cells)));
        block.globalDir = true;
        block.gameObject().AddComponent<EntitySubdivideDestructible>();
        return block;
    }
    // The default range is longer than the 10-cell rooms the tests open, so there an obstacle or
    // the border ends the beam.
    ActionLaser& Laser(host::Int2 at, host::Int2 facing, int32_t range = 20) {
        Machine& m = builder.AddWall("laser", at);
        m.direction = facing;
        m.gameObject().AddComponent<LaserCommandGenerator>();
        ActionLaser& laser = AddAction<ActionLaser>(m.gameObject());
        laser.range = range;
        return laser;
    }
    // With destroysItself false the bomb has no destructible component, so its own blast leaves it
    // standing.
    ActionBomb& Bomb(host::Int2 at, int32_t range, bool destroysItself = true) {
        Machine& m = builder.AddWall("bomb", at);
        if (destroysItself)
            m.gameObject().AddComponent<EntityDestructible>();
        ActionBomb& bomb = AddAction<ActionBomb>(m.gameObject());
        bomb.range = range;
        return bomb;
    }
    // A head with bodies behind it, every segment destructible.
    Head& DestructibleWorm(std::vector<host::Int2> cells, host::Int2 facing) {
        Head& head = builder.AddHead("H", cells[0], facing);
        head.gameObject().AddComponent<WormDestructible>();
        for (size_t k = 1; k < cells.size(); ++k) {
            // Each body faces the segment before it: cells {3, 2} and {2, 2} give {1, 0}.
            Body& body = builder.AddBody("B" + std::to_string(k), cells[k], cells[k - 1] - cells[k], &head);
            body.gameObject().AddComponent<WormDestructible>();
        }
        return head;
    }

    // The component and its result are dereferenced unchecked, so the entity must carry a D that
    // returns commands for these hits.
    template <class D>
    CommandList Destroy(Entity& e, HitSet hits = {}) {
        return *e.gameObject().GetComponent<D>()->GetCommands(hits);
    }
    Entity* At(host::Int2 cell) { return world().position.Find(cell); }

    WorldEvents events;
};

}  // namespace annelid::testing
