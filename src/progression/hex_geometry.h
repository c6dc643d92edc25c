#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

#include "host/core/math.h"

namespace annelid {

// A tile's outline on the planet: its corners in boundary order and their mean.
class Polygon {
public:
    std::vector<host::Vec3> vertices;
    host::Vec3 center{0.0f};

    Polygon() = default;
    explicit Polygon(std::span<const host::Vec3> points);

    host::Vec3 Center() const { return center; }
    // Puts every corner on the sphere of radius `height` around the origin.
    void Scale(float height);
    // The other corners in boundary order, starting with the one after `point`
    // (which must be a corner).
    std::vector<host::Vec3> GetNeighbourVertices(host::Vec3 point) const;
    // Whether every point is exactly one of the corners.
    bool ContainVertices(std::span<const host::Vec3> points) const;
    host::Vec3 GetVertice(int id) const { return vertices[static_cast<std::size_t>(id)]; }
    const std::vector<host::Vec3>& GetVertices() const { return vertices; }
};

// One hexagon (or one of the twelve pentagons) of the planet and the tiles
// across its edges. The neighbours are a set kept in the order they were met,
// so walks over them repeat exactly from run to run.
class HexTile {
public:
    int32_t ID = 0;
    Polygon polygon;
    std::vector<host::Vec3> scaledVertices;
    std::vector<HexTile*> neighbours;
    host::Vec3 center{0.0f};

    HexTile(int32_t id, Polygon outline, host::Vec3 position);

    // Corners raised to radius height x scale + 1: each step is `scale` of the unit radius.
    void UpdateHeight(int height, float scale);
    // Once per tile, however often it is added.
    void AddNeighbour(HexTile& tile);
    // The neighbour whose outline has both corners: the tile across that edge, or null.
    HexTile* NeigbourAt(host::Vec3 a, host::Vec3 b) const;
};

// Positions compared bit for bit: the planet computes each shared corner once,
// so the tiles meeting there hold the very same value.
struct ExactVec3Hash {
    std::size_t operator()(const host::Vec3& v) const {
        // -0 and +0 compare equal, so they must hash alike: adding +0 turns -0 into +0.
        const host::Vec3 signless = v + host::Vec3(0.0f);
        uint32_t bits[3];
        std::memcpy(bits, &signless, sizeof(bits));
        std::size_t h = bits[0];
        h = h * 0x9E3779B1u ^ bits[1];
        h = h * 0x9E3779B1u ^ bits[2];
        return h;
    }
};

// Which objects sit at each exact position.
template <class T>
class VertToObject {
public:
    using Set = std::vector<T*>;  // a set: an object is held once, in the order added

    virtual ~VertToObject() = default;

    const std::unordered_map<host::Vec3, Set, ExactVec3Hash>& positionToObject() const { return map_; }

    // The objects at `position`, or an empty set that is not stored.
    Set Get(host::Vec3 position) const {
        auto found = map_.find(position);
        return found == map_.end() ? Set{} : found->second;
    }
    // The stored set at `pos`, created when absent.
    Set& GetHash(host::Vec3 pos) { return map_[pos]; }
    virtual void Add(host::Vec3 pos, T& obj) {
        Set& set = GetHash(pos);
        for (T* held : set) {
            if (held == &obj)
                return;
        }
        set.push_back(&obj);
    }
    void Add(T& obj, std::span<const host::Vec3> vertices) {
        for (const host::Vec3& vertex : vertices)
            Add(vertex, obj);
    }
    void Clear() { map_.clear(); }
    std::vector<Set> GetValues() const {
        std::vector<Set> values;
        values.reserve(map_.size());
        for (const auto& [position, set] : map_)
            values.push_back(set);
        return values;
    }

private:
    std::unordered_map<host::Vec3, Set, ExactVec3Hash> map_;
};

// Registering a tile at a corner makes it a neighbour of every tile already
// there, so registering every tile at all its corners links all that touch.
class VertToHex : public VertToObject<HexTile> {
public:
    using VertToObject<HexTile>::Add;
    void Add(host::Vec3 pos, HexTile& tile) override;
};

}  // namespace annelid
