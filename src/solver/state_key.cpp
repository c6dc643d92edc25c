#include "solver/state_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "world/worm.h"

namespace annelid {

namespace {

// Fields that components keep as play state beside their entity; they are
// found by name so that a new machine with the same kind of state is covered
// without the solver knowing its type.
constexpr std::array<std::string_view, 3> kStateFieldNames = {"currentCount", "expanded", "extended"};

// Writes straight into a string grown once per record to the most the record
// can take, then cut back to what was written.
class KeyWriter {
public:
    KeyWriter(std::string& out, size_t most) : out_(out), at_(out.size()) { out_.resize(at_ + most); }
    ~KeyWriter() { out_.resize(at_); }
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    // Zigzag varint: grid numbers are small, so most take one byte.
    void Put(int32_t value) {
        auto v = (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
        char* p = out_.data() + at_;
        while (v >= 0x80) {
            *p++ = static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<char>(v);
        at_ = static_cast<size_t>(p - out_.data());
    }
    void PutCell(host::Int2 cell) {
        Put(cell.x);
        Put(cell.y);
    }

    static constexpr size_t kMostPerNumber = 5;

private:
    std::string& out_;
    size_t at_;
};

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
void PutEntity(std::string& out, const World& world, const Entity& entity, const Worm* worm,
               const CellList* startCells) {
    const bool onGrid = !entity.Cells().empty() && world.IsRegistered(entity);
    const bool startShape = startCells && SameCells(entity.cells, *startCells);
    const int32_t flags = (onGrid ? 1 : 0) | (entity.destroyed ? 2 : 0) | (entity.completed ? 4 : 0) |
                          (startShape ? 8 : 0) | (worm && worm->parent ? 16 : 0);
    const std::span<const host::Int2> cells = entity.Cells();
    // Flags, position, direction, cell count, the cells, the parent's cell.
    KeyWriter key(out, KeyWriter::kMostPerNumber * (8 + 2 * cells.size()));
    key.Put(flags);
    key.PutCell(entity.position);
    if (!entity.globalDir)
        key.PutCell(entity.direction);
    if (!startShape) {
        key.Put(static_cast<int32_t>(cells.size()));
        for (host::Int2 cell : cells)
            key.PutCell(cell);
    }
    if (worm && worm->parent)
        key.PutCell(worm->parent->position);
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
    StateKey key;
    ReadInto(key);
    return key;
}

Fingerprint StateKeyReader::ReadFingerprint() const {
    ReadInto(buffer_);
    return FingerprintOf(buffer_);
}

void StateKeyReader::ReadInto(StateKey& key) const {
    key.clear();
    if (!world_)
        return;
    for (size_t k = 0; k < entities_.size(); ++k)
        PutEntity(key, *world_, *entities_[k], worms_[k], &startCells_[k]);
    {
        KeyWriter fields(key, KeyWriter::kMostPerNumber * (fields_.size() + 1));
        for (const StateField& state : fields_)
            fields.Put(FieldNumber(state.field->encode(*state.component)));
    }
    // Pieces made during play (spawned bodies, split blocks) are told apart by
    // what they are, not by when they appeared: a sorted multiset.
    const size_t count = world_->spawnedEntities.size();
    if (spawned_.size() < count)
        spawned_.resize(count);
    order_.clear();
    for (size_t k = 0; k < count; ++k) {
        const Entity& entity = *world_->spawnedEntities[k];
        spawned_[k].clear();
        PutEntity(spawned_[k], *world_, entity, dynamic_cast<const Worm*>(&entity), nullptr);
        order_.push_back(k);
    }
    std::sort(order_.begin(), order_.end(), [this](size_t x, size_t y) { return spawned_[x] < spawned_[y]; });
    KeyWriter(key, KeyWriter::kMostPerNumber).Put(static_cast<int32_t>(count));
    for (size_t k : order_)
        key += spawned_[k];
}

}  // namespace annelid
