/*
 * Keeps a level's terrain bytes, entity lists and listeners, along with two cell tables that
 * follow the grid size. Adding or removing a single spawned entity changes the list first and then
 * tells the listeners.
 */
#include "world/world.h"

#include <algorithm>

namespace annelid {

void World::AddListener(IWorldListener& listener) {
    // A listener stored twice would be told twice of each event.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
        listeners.push_back(&listener);
}

void World::RemoveListener(IWorldListener& listener) {
    std::erase(listeners, &listener);
}

void World::EndTouch() {
    AlertListeners([](IWorldListener& l) { l.OnEndTouch(); });
}

void World::UpdatePower(bool addDelay) {
    AlertListeners([addDelay](IWorldListener& l) { l.OnPowerUpdate(addDelay); });
}

void World::AddSpawnedEntity(Entity& e) {
    if (std::find(spawnedEntities.begin(), spawnedEntities.end(), &e) == spawnedEntities.end()) {
        spawnedEntities.push_back(&e);
    }
    // Goes out even for an entity already in the list.
    AlertListeners([&e](IWorldListener& l) { l.OnEntityAdded(e); });
}

void World::RemoveSpawnedEntity(Entity& e) {
    // Virtual, so a head takes its whole chain out of the table.
    e.RemoveFromWorld(*this);
    std::erase(spawnedEntities, &e);
    AlertListeners([&e](IWorldListener& l) { l.OnEntityRemoved(e); });
}

void World::ClearSpawnedEntities() {
    // Listeners may spawn or remove while told; the set is emptied only once all are gone.
    const std::vector<Entity*> spawned = spawnedEntities;
    for (Entity* e : spawned) {
        e->RemoveFromWorld(*this);
        e->Destroy();
        AlertListeners([e](IWorldListener& l) { l.OnEntityRemoved(*e); });
    }
    spawnedEntities.clear();
}

void World::AddEntity(Entity& entity) {
    entities.push_back(&entity);
    SetEntityPos(entity);
}

bool World::GetPowerLine(host::Int2 position, PowerLine*& line) const {
    // Null on a miss, so the caller's old pointer does not survive.
    line = powergrid.Find(position);
    return line != nullptr;
}

void World::SetTerrainValue(int32_t x, int32_t y, uint8_t v) {
    if (OutOfTerrain(x, y))
        return;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
    // The array may be shorter than the grid; a write past its end is dropped.
    if (index < terrain.size())
        terrain[index] = v;
}

void World::SetTerrainDimensions(int32_t x, int32_t y) {
    // A negative size would make the ring writes below land outside the new array.
    x = std::max(x, 0);
    y = std::max(y, 0);
    const std::vector<uint8_t> old = std::move(terrain);
    const int32_t oldWidth = width;
    const int32_t oldHeight = height;
    terrain.assign(static_cast<size_t>(x) * static_cast<size_t>(y), 0);
    // Set before the copy, because SetTerrainValue checks bounds and computes its index with them.
    width = x;
    height = y;

    // The old outer ring is not copied, so growth leaves no wall inside: going from 5 x 4 to 7 x 6
    // keeps columns 1 to 3 and rows 1 to 2.
    const int32_t m = std::min(oldWidth, x);
    const int32_t n = std::min(oldHeight, y);
    for (int32_t i = 1; i <= m - 2; ++i) {
        for (int32_t j = 1; j <= n - 2; ++j) {
            // In that example cell (2, 1) is read from 2 + 1 * 5 = 7 and written to index 9.
            const size_t from =
                static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(oldWidth);
            if (from < old.size())
                SetTerrainValue(i, j, old[from]);
        }
    }
    for (int32_t c = 0; c < x; ++c) {
        SetTerrainValue(c, 0, 1);
        SetTerrainValue(c, y - 1, 1);
    }
    for (int32_t r = 0; r < y; ++r) {
        SetTerrainValue(0, r, 1);
        SetTerrainValue(x - 1, r, 1);
    }
    // Occupants left outside a smaller grid are kept, in the tables' side maps.
    position.FitTo(width, height);
    powergrid.FitTo(width, height);
}

}  // namespace annelid
