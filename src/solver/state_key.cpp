#include "solver/state_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "solver/key_writer.h"
#include "world/worm.h"

namespace annelid {

namespace {

// Fields that components keep as play state beside their entity; they are
// found by name so that a new machine with the same kind of state is covered
// without the solver knowing its type.
constexpr std::array<std::string_view, 3> kStateFieldNames = {"currentCount", "expanded", "extended"};

bool SameCells(const CellList& a, const CellList& b) {
    if (a == b)
        return true;
    const std::span<const host::Int2> x = CellsOf(a);
    const std::span<const host::Int2> y = CellsOf(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

// One entity: whether it stands on the grid, where and how it faces, its flags,
// its cells (one flag while they are the ones it started with) and, for a worm
// segment, which cell its parent is on (the chain order follows from that).
void PutEntity(KeyWriter& key, const World& world, const Entity& entity, const Worm* worm,
               const CellList* startCells) {
    using namespace key_flags;
    const bool onGrid = !entity.Cells().empty() && world.IsRegistered(entity);
    const bool startShape = startCells && SameCells(entity.cells, *startCells);
    EntityRecord record;
    record.flags = (onGrid ? kOnGrid : 0) | (entity.destroyed ? kDestroyed : 0) |
                   (entity.completed ? kCompleted : 0) | (startShape ? kStartShape : 0) |
                   (worm && worm->parent ? kHasParent : 0);
    record.position = entity.position;
    if (!entity.globalDir)
        record.direction = entity.direction;
    record.cells = entity.Cells();
    if (worm && worm->parent)
        record.parentPosition = worm->parent->position;
    PutEntityRecord(key, record);
}

int32_t FieldNumber(const host::FieldValue& value) {
    if (value.IsBool())
        return value.AsBool() ? 1 : 0;
    if (value.IsInteger())
        return static_cast<int32_t>(value.AsInteger());
    if (value.IsNumber())
        return static_cast<int32_t>(value.AsNumber() * 1024.0);
    return 0;
}

}  // namespace

StateKeyReader::StateKeyReader(const LevelManager& level) : world_(level.world) {
    if (!world_)
        return;
    // Pieces spawned before the reader was made come and go with play; they are
    // read from the world's spawned list every time, never remembered.
    const auto spawned = [this](const host::GameObject& object) {
        for (const Entity* e : world_->spawnedEntities) {
            if (&e->gameObject() == &object)
                return true;
        }
        return false;
    };
    for (const Entity* entity : world_->entities) {
        if (!spawned(entity->gameObject()))
            entities_.push_back(entity);
    }
    // Heads and segments are registered as whole chains; entities that only
    // the scene knows (a finished worm, an end point) are read from there.
    if (level.worldObject) {
        for (const Entity* entity : level.worldObject->GetComponentsInChildren<Entity>()) {
            if (!spawned(entity->gameObject()) &&
                std::find(entities_.begin(), entities_.end(), entity) == entities_.end())
                entities_.push_back(entity);
        }
        for (const host::Component* component :
             level.worldObject->GetComponentsInChildren<host::Component>()) {
            const host::ComponentType* type = component->Type();
            if (!type || spawned(component->gameObject()))
                continue;
            for (const host::ComponentField& field : type->fields) {
                if (std::find(kStateFieldNames.begin(), kStateFieldNames.end(), field.name) !=
                    kStateFieldNames.end())
                    fields_.push_back({component, &field});
            }
        }
    }
    for (const Entity* entity : entities_) {
        startCells_.push_back(entity->cells);
        worms_.push_back(dynamic_cast<const Worm*>(entity));
    }
}

StateKey StateKeyReader::Read() const {
    return StateKey(ReadBytes());
}

Fingerprint StateKeyReader::ReadFingerprint() const {
    return FingerprintOf(ReadBytes());
}

std::string_view StateKeyReader::ReadBytes() const {
    KeyWriter key(buffer_);
    if (!world_)
        return key.Bytes();
    for (size_t k = 0; k < entities_.size(); ++k)
        PutEntity(key, *world_, *entities_[k], worms_[k], &startCells_[k]);
    key.Reserve(KeyWriter::kMostPerNumber * (fields_.size() + 1));
    for (const StateField& state : fields_)
        key.Put(FieldNumber(state.field->encode(*state.component)));
    // Pieces made during play (spawned bodies, split blocks) are told apart by
    // what they are, not by when they appeared: a sorted multiset.
    const size_t count = world_->spawnedEntities.size();
    if (spawned_.size() < count)
        spawned_.resize(count);
    order_.clear();
    for (size_t k = 0; k < count; ++k) {
        const Entity& entity = *world_->spawnedEntities[k];
        KeyWriter piece(spawned_[k].bytes);
        PutEntity(piece, *world_, entity, dynamic_cast<const Worm*>(&entity), nullptr);
        spawned_[k].size = piece.Size();
        order_.push_back(k);
    }
    const auto bytesOf = [this](size_t k) {
        return std::string_view(spawned_[k].bytes.data(), spawned_[k].size);
    };
    std::sort(order_.begin(), order_.end(), [&](size_t x, size_t y) { return bytesOf(x) < bytesOf(y); });
    key.Reserve(KeyWriter::kMostPerNumber);
    key.Put(static_cast<int32_t>(count));
    for (size_t k : order_)
        key.Append(bytesOf(k));
    return key.Bytes();
}

}  // namespace annelid
