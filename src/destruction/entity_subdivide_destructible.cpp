/*
 * Cuts the hit cells out of an entity and splits what is left into connected pieces. The command's
 * Execute keeps the first piece in the original entity, puts further pieces into copies and then
 * has the look redrawn. Prepare must run before the cells change and Done after it, so that the
 * table is filled from the new cells. Undo restores the original cells and destroys the copies.
 */
#include "destruction/entity_subdivide_destructible.h"

#include <deque>
#include <stdexcept>
#include <unordered_set>

#include "actions/level_world.h"
#include "destruction/split_look.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid {

World* EntitySubdivideDestructible::world() {
    if (!_world)
        _world = FindLevelWorld(*this);
    return _world;
}

void EntitySubdivideDestructible::Start() {
    Destructible::Start();
    _world = FindLevelWorld(*this);
    Destroyed(false);
}

// The state is ignored: the look follows the entity's current cells, so a cut and its undo redraw
// the same way.
void EntitySubdivideDestructible::OnDestroyed(bool) {
    UpdateMesh();
}

void EntitySubdivideDestructible::UpdateMesh() {
    World* w = world();
    annelid::Entity* e = entity();
    if (!w || !e)
        return;
    for (ISplitLook* look : gameObject().GetComponents<ISplitLook>())
        look->ShowCells(*w, *e);
}

std::optional<CommandList> EntitySubdivideDestructible::GetCommands(const HitSet& hits) {
    CommandList commands;
    World* w = world();
    annelid::Entity* e = entity();
    if (w && e)
        commands.push_back(std::make_unique<EntitySubdivideDestructibleCommand>(*w, *e, hits, *this));
    return commands;
}

// The hits are cells of the world's table, which places offsets without turning
// them; reading the offsets the same way keeps the two in step for any facing.
CellSet EntitySubdivideDestructibleCommand::GetRemainingCells(HitList& cellHits) const {
    CellSet remaining;
    cellHits.clear();
    for (host::Int2 offset : entity.Cells()) {
        // At position (3, 2), offset (1, 0) is cell (4, 2): if hit, the cell goes to cellHits; if
        // missed, the offset stays.
        const host::Int2 cell = entity.position + offset;
        if (hits.contains(cell))
            cellHits.push_back(cell);
        else
            remaining.Add(offset);
    }
    return remaining;
}

std::vector<host::Int2> EntitySubdivideDestructibleCommand::GetCells(const CellSet& cells, host::Int2 pos) {
    std::vector<host::Int2> found;
    for (host::Int2 step : {host::Int2::Right(), host::Int2::Left(), host::Int2::Up(), host::Int2::Down()}) {
        if (cells.Contains(pos + step))
            found.push_back(pos + step);
    }
    return found;
}

// Flood fill over cells that share an edge, emptying `cells` as it goes. Offsets (0, 0), (1, 0)
// and (3, 0) give two pieces, the first two together and the third alone; cells touching only at a
// corner fall apart.
std::vector<std::vector<host::Int2>> EntitySubdivideDestructibleCommand::GetObjects(CellSet& cells) {
    std::vector<std::vector<host::Int2>> pieces;
    while (!cells.Empty()) {
        std::vector<host::Int2> piece;
        std::unordered_set<host::Int2> inPiece;
        std::deque<host::Int2> queue;
        const host::Int2 start = *cells.begin();
        piece.push_back(start);
        inPiece.insert(start);
        queue.push_back(start);
        while (!queue.empty()) {
            const host::Int2 cur = queue.front();
            queue.pop_front();
            for (host::Int2 n : GetCells(cells, cur)) {
                // The insert fails for a cell already queued, so one reached from two sides enters
                // the piece once.
                if (inPiece.insert(n).second) {
                    piece.push_back(n);
                    queue.push_back(n);
                }
            }
            cells.Remove(cur);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Gives null when the copy has no Entity; that copy is destroyed before the world learns of it.
Entity* EntitySubdivideDestructibleCommand::CloneEntity() {
    host::GameObject& original = entity.gameObject();
    host::Transform& placed = original.transform();
    host::GameObject& copy =
        original.scene().Copy(original, placed.Position(), placed.Rotation(), placed.Parent());
    Entity* piece = copy.GetComponent<Entity>();
    if (!piece) {
        original.scene().Destroy(copy);
        return nullptr;
    }
    world.AddSpawnedEntity(*piece);
    return piece;
}

void EntitySubdivideDestructibleCommand::Prepare() {
    entity.RemoveFromWorld(world);
    // On undo the pieces must leave the table before Unexecute destroys them.
    for (Entity* added : addedEntities)
        added->RemoveFromWorld(world);
}

void EntitySubdivideDestructibleCommand::Execute() {
    HitList cellHits;
    CellSet remaining = GetRemainingCells(cellHits);
    const std::vector<std::vector<host::Int2>> pieces = GetObjects(remaining);
    // With nothing left the loop below does not run, so the cells are emptied here.
    if (pieces.empty())
        entity.cells = MakeCells({});
    std::vector<host::Int2> kept;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == 0) {
            kept = pieces[0];
            entity.cells = MakeCells(kept);
            continue;
        }
        Entity* piece = nullptr;
        try {
            piece = CloneEntity();
        } catch (const std::logic_error&) {
            // An object that cannot be copied keeps the piece itself rather than lose it.
            piece = nullptr;
        }
        if (!piece) {
            // If only the second of three pieces cannot be copied, the original keeps the first
            // and second, and the third gets its copy.
            kept.insert(kept.end(), pieces[i].begin(), pieces[i].end());
            entity.cells = MakeCells(kept);
            continue;
        }
        addedEntities.push_back(piece);
        piece->cells = MakeCells(pieces[i]);
    }
    // Set before the base Execute, whose Destroyed(true) passes the hit points to the listeners
    // and redraws from the cells, final by now.
    destructible.SetHitPoints(std::move(cellHits));
    DestructibleCommand::Execute();
}

void EntitySubdivideDestructibleCommand::Unexecute() {
    // The cells come back before the base Unexecute, which redraws the look from them.
    entity.cells = originalCells;
    for (Entity* added : addedEntities) {
        world.RemoveSpawnedEntity(*added);
        added->Destroy();
    }
    destructible.SetHitPoints(std::nullopt);
    DestructibleCommand::Unexecute();
    // The base Unexecute has just cleared this flag through Destroyed(false), so the saved value
    // must be written after it.
    entity.destroyed = wasDestroyed;
}

void EntitySubdivideDestructibleCommand::Done() {
    // Unlike in DestructibleCommand::Done, the entity returns to the grid after a run too, with
    // the cells it kept.
    entity.AddToWorld(world);
    if (executed) {
        for (Entity* added : addedEntities)
            added->AddToWorld(world);
    }
}

}  // namespace annelid
