#include "meshes/vanish_effects.h"

#include <algorithm>
#include <cmath>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "world/world_holder.h"

namespace annelid {

std::vector<Entity*> VanishEffects::Watched() const {
    std::vector<Entity*> all;
    const auto* holder = gameObject().GetComponent<WorldHolder>();
    if (!holder)
        return all;
    all = holder->world.entities;
    all.insert(all.end(), holder->world.spawnedEntities.begin(), holder->world.spawnedEntities.end());
    return all;
}

std::vector<host::Int2> VanishEffects::CellsOf(const Entity& entity) {
    std::vector<host::Int2> cells;
    for (host::Int2 offset : entity.Cells())
        cells.push_back(entity.position + offset);
    // An entity without a cell list stands on its own cell.
    if (cells.empty())
        cells.push_back(entity.position);
    return cells;
}

bool VanishEffects::Splits(const Entity& entity) {
    for (const auto& component : entity.gameObject().Components()) {
        const host::ComponentType* type = component->Type();
        if (type && type->name == "EntitySubdivideDestructible")
            return true;
    }
    return false;
}

void VanishEffects::Start() {
    for (const Entity* e : Watched())
        seen_[e] = {e->destroyed, CellsOf(*e)};
}

void VanishEffects::Play(host::Int2 cell) {
    host::GameObject& object = scene().NewObject("Puff", &transform());
    object.SetLayer(gameObject().Layer());
    object.transform().SetLocalPosition(
        host::Vec3(static_cast<float>(cell.x), 0.4f, static_cast<float>(cell.y)));
    object.transform().SetLocalScale(host::Vec3(0.0f));
    object.AddComponent<host::MeshFilter>().SetSharedMesh(puff);
    auto& renderer = object.AddComponent<host::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.castShadows = false;
    puffs_.push_back({&object, 0.0f});
}

void VanishEffects::LateUpdate() {
    std::unordered_map<const Entity*, Seen> now;
    for (const Entity* e : Watched()) {
        Seen current{e->destroyed, e->destroyed ? std::vector<host::Int2>{} : CellsOf(*e)};
        if (auto before = seen_.find(e); before != seen_.end() && puff) {
            // A piston drawing back loses cells too; only a split loses them for good.
            const bool lost = current.destroyed ? !before->second.destroyed : Splits(*e);
            if (lost && current.cells.size() < before->second.cells.size()) {
                for (host::Int2 cell : before->second.cells) {
                    if (std::find(current.cells.begin(), current.cells.end(), cell) == current.cells.end())
                        Play(cell);
                }
            }
        }
        now[e] = std::move(current);
    }
    seen_ = std::move(now);

    const float dt = static_cast<float>(time().deltaTime);
    for (Puff& p : puffs_) {
        p.age += dt;
        const float t = std::clamp(p.age / std::max(duration, 1e-3f), 0.0f, 1.0f);
        // Swells fast, then pops away.
        const float size = t < 0.35f ? t / 0.35f : 1.0f - (t - 0.35f) / 0.65f;
        p.object->transform().SetLocalScale(host::Vec3(1.1f * std::sqrt(std::max(size, 0.0f))));
    }
    std::erase_if(puffs_, [&](const Puff& p) {
        if (p.age < duration)
            return false;
        scene().Destroy(*p.object);
        return true;
    });
}

}  // namespace annelid
