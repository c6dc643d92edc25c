#pragma once

#include <vector>

#include "destruction/destructible.h"
#include "destruction/destructible_command.h"
#include "host/core/ordered.h"
#include "world/cell_list.h"
#include "world/generator.h"
#include "world/world.h"

namespace annelid {

// A block that loses only the cells a blast or beam hits; what remains falls
// apart into its 4-connected pieces, each an entity of its own.
class EntitySubdivideDestructible : public Destructible, public IGenerator {
public:
    World* _world = nullptr;

    static void Describe(host::ComponentFields<EntitySubdivideDestructible>& f) { Destructible::Describe(f); }

    World* world();
    std::optional<CommandList> GetCommands(const HitSet& hits) override;
    void Generate() override { UpdateMesh(); }
    void UpdateMesh();

protected:
    void Start() override;
    void OnDestroyed(bool state) override;
};

using CellSet = host::OrderedSet<host::Int2>;

// The cut: the block keeps its first remaining piece, every further piece goes
// to a copy of the block; undo gives back the cells and deletes the copies.
class EntitySubdivideDestructibleCommand : public DestructibleCommand {
public:
    EntitySubdivideDestructibleCommand(World& world, Entity& entity, HitSet hits,
                                       EntitySubdivideDestructible& destructible)
        : DestructibleCommand(world, entity, destructible),
          hits(std::move(hits)),
          originalCells(entity.cells),
          wasDestroyed(entity.destroyed) {}

    HitSet hits;
    CellList originalCells;
    // A block keeps its first piece and is marked destroyed from its first hit
    // on; undoing a later hit must leave that mark, or the position differs.
    bool wasDestroyed;
    std::vector<Entity*> addedEntities;

    // The offsets not hit, in cell-list order; `cellHits` gets the grid cells hit.
    CellSet GetRemainingCells(HitList& cellHits) const;
    // The 4-neighbours of `pos` found in `cells`: right, left, up, down.
    static std::vector<host::Int2> GetCells(const CellSet& cells, host::Int2 pos);
    // Splits `cells` (emptied) into connected pieces, each in the order found.
    static std::vector<std::vector<host::Int2>> GetObjects(CellSet& cells);
    Entity* CloneEntity();

    void Prepare() override;
    void Execute() override;
    void Unexecute() override;
    void Done() override;
    std::string_view TypeName() const override { return "EntitySubdivideDestructibleCommand"; }
};

}  // namespace annelid
