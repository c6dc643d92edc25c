#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "world/entity.h"

namespace annelid {

// Explains what vanishes: where a level object is destroyed (a blast, a ray
// through a head) or loses cells (a cut through a splitting wall), a puff
// swells and pops on each cell it left. Sits on the level root and watches the
// level's world; undoing brings things back without a puff.
class VanishEffects : public host::Component {
public:
    std::shared_ptr<host::Mesh> puff;
    std::shared_ptr<host::Material> material;
    float duration = 0.45f;

    // Puffs playing now, for tests and the picture.
    size_t Playing() const { return puffs_.size(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Seen {
        bool destroyed = false;
        std::vector<host::Int2> cells;
    };
    struct Puff {
        host::GameObject* object = nullptr;
        float age = 0.0f;
    };

    std::vector<Entity*> Watched() const;
    void Play(host::Int2 cell);
    static std::vector<host::Int2> CellsOf(const Entity& entity);
    static bool Splits(const Entity& entity);

    std::unordered_map<const Entity*, Seen> seen_;
    std::vector<Puff> puffs_;
};

}  // namespace annelid
