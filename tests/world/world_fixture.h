#pragma once

#include <string>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "world/cell_list.h"
#include "world/entity.h"

namespace annelid::testing {

// A scene to put entities in, and a one-line way to make one.
class SceneFixture {
public:
    template <class T>
    T& Make(std::string name, host::Int2 at, host::Int2 facing = {1, 0},
            CellList cells = MakeCells({{0, 0}})) {
        host::GameObject& object = scene.NewObject(std::move(name));
        T& entity = object.AddComponent<T>();
        entity.position = at;
        entity.direction = facing;
        entity.cells = std::move(cells);
        return entity;
    }

    host::Scene scene;
};

}  // namespace annelid::testing
