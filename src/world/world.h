#pragma once

#include <cstdint>
#include <vector>

#include "host/core/field_codec.h"
#include "host/core/int2.h"
#include "world/cell_list.h"
#include "world/cell_table.h"
#include "world/entity.h"
#include "world/position_state.h"
#include "world/world_listener.h"

namespace annelid {

class PowerLine;

// One level's playing field: the terrain grid, which entity and which power line
// occupies each cell, the entities created during play, and the listeners told
// about changes. It keeps books only; entities and commands register themselves.
class World {
public:
    // Authored with the level: one byte per cell, row-major with x fastest; 0 is open floor.
    std::vector<uint8_t> terrain;
    int32_t width = 0;
    int32_t height = 0;

    // Registered at level start, in order. Append-only.
    std::vector<Entity*> entities;
    // The cell table: the occupant of every occupied cell.
    CellTable<Entity> position;
    // The power-line table, filled once at level start.
    CellTable<PowerLine> powergrid;
    // Created during play, in the order they appeared; emptied on restart.
    std::vector<Entity*> spawnedEntities;
    std::vector<IWorldListener*> listeners;

    static void Describe(host::RecordFields<World>& f) {
        f.Field("terrain", &World::terrain).Field("width", &World::width).Field("height", &World::height);
    }

    void AddListener(IWorldListener& listener);
    void RemoveListener(IWorldListener& listener);
    // Calls `action(listener)` once per listener, in the order they were added.
    // A listener may remove itself (or another) while being called.
    template <class F>
    void AlertListeners(F&& action) {
        for (size_t i = 0; i < listeners.size(); ++i) {
            IWorldListener* listener = listeners[i];
            action(*listener);
            if (i < listeners.size() && listeners[i] != listener)
                --i;
        }
    }
    void EndTouch();
    void UpdatePower(bool addDelay);

    void AddSpawnedEntity(Entity& e);
    void RemoveSpawnedEntity(Entity& e);
    // Restart: takes every spawned entity out of the table and destroys it.
    void ClearSpawnedEntities();

    void AddEntity(Entity& entity);
    // Inline, with the next one: every command takes its entities out of the
    // table before it runs and puts them back after.
    void SetEntityPos(Entity& entity) {
        position.FitTo(width, height);
        for (host::Int2 c : entity.Cells())
            position.Set(entity.position + c, &entity);
    }
    // Clears every cell the entity covers now, whichever entity the table names there.
    void RemoveEntityPos(const Entity& entity) {
        for (host::Int2 c : entity.Cells())
            position.Erase(entity.position + c);
    }
    // Every cell of the entity names it in the table (false for an entity without cells).
    // Inline: the solver asks it of every entity of every position it sees.
    bool IsRegistered(const Entity& entity) const {
        const auto cells = entity.Cells();
        if (cells.empty())
            return false;
        for (host::Int2 c : cells) {
            if (position.Find(entity.position + c) != &entity)
                return false;
        }
        return true;
    }

    // These three are inline: every shove, step and power expansion asks them.
    PositionState CheckPosition(host::Int2 pos, Entity*& entity) const {
        entity = position.Find(pos);
        if (entity)
            return PositionState::Entity;
        return GetTerrainValue(pos.x, pos.y) == 0 ? PositionState::Free : PositionState::Terrain;
    }
    // Outside the grid, and past the end of a terrain array shorter than the grid, reads as 1.
    uint8_t GetTerrainValue(int32_t x, int32_t y) const {
        if (OutOfTerrain(x, y))
            return 1;
        const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
        return index < terrain.size() ? terrain[index] : uint8_t{1};
    }
    bool OutOfTerrain(int32_t x, int32_t y) const { return x < 0 || y < 0 || x >= width || y >= height; }

    // `Line` is the power network's PowerLine: a template so the world needs nothing from
    // the network but the pointer it stores. The line's cells are its `source` offsets
    // from the anchor of the entity on the same object.
    template <class Line>
    void SetPowerLine(Line& line) {
        const Entity* entity = line.gameObject().template GetComponent<Entity>();
        if (!entity)
            return;
        powergrid.FitTo(width, height);
        for (host::Int2 c : CellsOf(line.source))
            powergrid.Set(entity->position + c, &line);
    }
    bool GetPowerLine(host::Int2 position, PowerLine*& line) const;

    // Authoring: a cell outside the grid is ignored.
    void SetTerrainValue(int32_t x, int32_t y, uint8_t v);
    // Resizes to x columns and y rows, keeping the old interior and framing the grid with terrain.
    void SetTerrainDimensions(int32_t x, int32_t y);
};

}  // namespace annelid
