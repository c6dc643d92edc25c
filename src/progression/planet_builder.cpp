#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

#include "host/core/random.h"
#include "progression/planet_decorations.h"
#include "progression/planet_meshes.h"
#include "progression/planet_model.h"

namespace annelid {

namespace {

using host::Vec3;

constexpr float kPi = 3.14159265358979f;

// The share of tiles under the sea; the land above it rises in steps, the
// higher ones rarer.
constexpr float kSeaShare = 0.16f;

Vec3 RandomDirection(host::Random& random) {
    for (;;) {
        const Vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        const float length = glm::length(v);
        if (length > 0.05f && length <= 1.0f)
            return v / length;
    }
}

// A smooth random field over the sphere: a sum of bumps of random place, size and sign.
struct Bumps {
    struct Bump {
        Vec3 direction;
        float amplitude;
        float width;
    };
    std::vector<Bump> bumps;

    Bumps(host::Random& random, int count, float narrowest, float widest, float strength) {
        for (int i = 0; i < count; ++i) {
            const Vec3 direction = RandomDirection(random);
            const float amplitude = strength * random.Range(-1.0f, 1.0f);
            const float width = random.Range(narrowest, widest);
            bumps.push_back({direction, amplitude, width});
        }
    }
    void Add(const Bumps& other) { bumps.insert(bumps.end(), other.bumps.begin(), other.bumps.end()); }
    float At(Vec3 p) const {
        float sum = 0.0f;
        for (const Bump& bump : bumps)
            sum +=
                bump.amplitude * std::exp(-(1.0f - glm::dot(p, bump.direction)) / (bump.width * bump.width));
        return sum;
    }
};

// Heights by rank of the field, so the shares of sea and of each step are the
// same for every seed.
std::vector<int32_t> GenerateHeights(const std::vector<std::unique_ptr<HexTile>>& tiles, const Bumps& field,
                                     int32_t maxHeight) {
    const std::size_t count = tiles.size();
    std::vector<float> value(count);
    for (std::size_t i = 0; i < count; ++i)
        value[i] = field.At(tiles[i]->center);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return value[a] < value[b]; });
    std::vector<float> shares(static_cast<std::size_t>(maxHeight) + 1, 0.0f);
    shares[0] = maxHeight == 0 ? 1.0f : kSeaShare;
    float weights = 0.0f;
    for (int32_t h = 1; h <= maxHeight; ++h)
        weights += static_cast<float>(maxHeight - h + 1);
    for (int32_t h = 1; h <= maxHeight; ++h)
        shares[static_cast<std::size_t>(h)] =
            (1.0f - kSeaShare) * static_cast<float>(maxHeight - h + 1) / weights;
    std::vector<int32_t> heights(count, 0);
    float edge = 0.0f;
    std::size_t rank = 0;
    for (int32_t h = 0; h <= maxHeight; ++h) {
        edge += shares[static_cast<std::size_t>(h)];
        const std::size_t end =
            h == maxHeight ? count : static_cast<std::size_t>(edge * static_cast<float>(count));
        for (; rank < end && rank < count; ++rank)
            heights[order[rank]] = h;
    }
    return heights;
}

// Each tile belongs to the zone whose middle is nearest, the borders made to
// wander by a field of their own.
std::vector<int32_t> AssignZones(const PlanetModel& model, const PlanetFile& file, const Bumps& wander) {
    std::vector<int32_t> zones(model.tiles.size(), -1);
    if (file.zones.empty())
        return zones;
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        const Vec3 p = model.tiles[i]->center;
        float best = -1e9f;
        for (std::size_t z = 0; z < file.zones.size(); ++z) {
            const float score =
                glm::dot(p, file.zones[z].centre) + 0.12f * wander.At(p * (z % 2 ? 1.0f : -1.0f));
            if (score > best) {
                best = score;
                zones[i] = static_cast<int32_t>(z);
            }
        }
    }
    return zones;
}

int32_t NearestFreeTile(const PlanetModel& model, Vec3 direction, const std::vector<bool>& taken) {
    int32_t best = -1;
    float bestDot = -2.0f;
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        const float d = glm::dot(model.tiles[i]->center, direction);
        if (!taken[i] && d > bestDot) {
            bestDot = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

float TileSpacing(const PlanetModel& model) {
    const HexTile& tile = *model.tiles.back();
    float sum = 0.0f;
    for (const HexTile* other : tile.neighbours)
        sum += glm::distance(tile.center, other->center);
    return tile.neighbours.empty() ? 0.3f : sum / static_cast<float>(tile.neighbours.size());
}

// A slot's tile, and its neighbours to leave room for the path.
void Reserve(const PlanetModel& model, int32_t tile, std::vector<bool>& taken) {
    taken[static_cast<std::size_t>(tile)] = true;
    for (const HexTile* next : model.tiles[static_cast<std::size_t>(tile)]->neighbours)
        taken[static_cast<std::size_t>(next->ID)] = true;
}

// Unpinned slots of a zone wind outward from its middle on a spiral, one after
// another in graph order, with a tile between them for the path.
void PlaceSlots(PlanetModel& model, const PlanetFile& file, const WorldGraph& graph) {
    std::vector<bool> taken(model.tiles.size(), false);
    std::vector<int32_t> pinned(graph.slots.size(), -1);
    for (const TileOverride& tile : file.tiles) {
        if (!tile.slot)
            continue;
        Reserve(model, tile.tile, taken);
        for (std::size_t i = 0; i < graph.slots.size(); ++i) {
            if (graph.slots[i].ID == *tile.slot)
                pinned[i] = tile.tile;
        }
    }
    const float spacing = TileSpacing(model);
    const float ringGap = 2.4f * spacing;
    const float step = 2.0f * spacing;
    std::vector<int32_t> placed(graph.slots.size(), -1);
    for (const PlanetZone& zone : file.zones) {
        const Vec3 c = zone.centre;
        Vec3 e1 = glm::cross(c, Vec3(0.0f, 1.0f, 0.0f));
        if (glm::length(e1) < 1e-3f)
            e1 = glm::cross(c, Vec3(1.0f, 0.0f, 0.0f));
        e1 = glm::normalize(e1);
        const Vec3 e2 = glm::cross(c, e1);
        float theta = 0.0f;
        for (std::size_t i = 0; i < graph.slots.size(); ++i) {
            if (graph.slots[i].zone != zone.zone)
                continue;
            // A pinned slot still takes its turn on the spiral, so pinning a slot
            // where it was generated moves none of the others.
            const float theta0 = theta;
            const float r = ringGap * theta / (2.0f * kPi);
            theta += theta < 1e-3f ? 2.0f * kPi * 0.55f : step / std::max(r, step);
            if (pinned[i] >= 0) {
                placed[i] = pinned[i];
                continue;
            }
            const Vec3 at = glm::normalize(c + r * (std::cos(theta0) * e1 + std::sin(theta0) * e2));
            const int32_t tile = NearestFreeTile(model, at, taken);
            placed[i] = tile;
            Reserve(model, tile, taken);
        }
    }
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        if (placed[i] >= 0)
            model.slots.push_back({graph.slots[i].ID, placed[i]});
    }
}

// The fewest tiles from one slot to the next, going round other slots.
std::vector<int32_t> ShortestPath(const PlanetModel& model, int32_t from, int32_t to,
                                  const std::vector<bool>& blocked) {
    std::vector<int32_t> cameFrom(model.tiles.size(), -1);
    std::deque<int32_t> open = {from};
    cameFrom[static_cast<std::size_t>(from)] = from;
    while (!open.empty()) {
        const int32_t at = open.front();
        open.pop_front();
        if (at == to)
            break;
        for (const HexTile* next : model.tiles[static_cast<std::size_t>(at)]->neighbours) {
            const std::size_t id = static_cast<std::size_t>(next->ID);
            if (cameFrom[id] >= 0 || (blocked[id] && next->ID != to))
                continue;
            cameFrom[id] = at;
            open.push_back(next->ID);
        }
    }
    std::vector<int32_t> path;
    if (cameFrom[static_cast<std::size_t>(to)] < 0)
        return path;
    for (int32_t at = to; at != from; at = cameFrom[static_cast<std::size_t>(at)])
        path.push_back(at);
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

// One path per link of the graph inside a zone, from parent to child.
void LayPaths(PlanetModel& model, const WorldGraph& graph) {
    std::vector<bool> slotTile(model.tiles.size(), false);
    for (const SlotPlacement& slot : model.slots)
        slotTile[static_cast<std::size_t>(slot.tile)] = true;
    for (const SlotDefinition& slot : graph.slots) {
        const SlotPlacement* from = model.FindSlot(slot.ID);
        for (int32_t childId : slot.childs) {
            const SlotDefinition* child = graph.Find(childId);
            const SlotPlacement* to = model.FindSlot(childId);
            if (!from || !to || !child || child->zone != slot.zone)
                continue;
            std::vector<int32_t> path = ShortestPath(model, from->tile, to->tile, slotTile);
            if (!path.empty())
                model.paths.push_back(std::move(path));
        }
    }
}

std::vector<BiomeStyle> MakeStyles(const PlanetFile& file) {
    std::vector<BiomeStyle> styles;
    for (const PlanetBiome& biome : file.biomes) {
        BiomeStyle style;
        style.name = biome.name;
        style.groundColor = biome.groundColor;
        style.decorationChance = biome.decorationChance;
        for (const std::string& name : biome.topDecorations)
            style.topDecorations.push_back(PlanetDecorationShape(name));
        for (const std::string& name : biome.sideDecorations)
            style.sideDecorations.push_back(PlanetDecorationShape(name));
        styles.push_back(std::move(style));
    }
    return styles;
}

}  // namespace

float PlanetModel::TopRadius(int32_t tile) const {
    return 1.0f +
           static_cast<float>(heights[static_cast<std::size_t>(tile)].height) * properties.modelHeightScale;
}

host::Vec3 PlanetModel::TopCentre(int32_t tile) const {
    return tiles[static_cast<std::size_t>(tile)]->center * TopRadius(tile);
}

const SlotPlacement* PlanetModel::FindSlot(int32_t slotId) const {
    for (const SlotPlacement& slot : slots) {
        if (slot.slotId == slotId)
            return &slot;
    }
    return nullptr;
}

PlanetModel BuildPlanet(const PlanetFile& file, const WorldGraph& graph) {
    PlanetModel model;
    model.properties = file.properties;
    model.styles = MakeStyles(file);
    model.tiles = BuildHexTiles(file.properties.subdividions);
    const std::size_t count = model.tiles.size();
    model.heights.resize(count);
    model.decorated.assign(count, false);

    host::Random random(file.seed);
    // Continents and seas from the wide bumps, hills and dips on them from the narrow ones.
    Bumps land(random, 28, 0.25f, 0.8f, 1.0f);
    land.Add(Bumps(random, 60, 0.1f, 0.22f, 0.45f));
    const Bumps wander(random, 16, 0.25f, 0.8f, 1.0f);
    const std::vector<int32_t> heights = GenerateHeights(model.tiles, land, file.maxHeight);
    model.zoneOfTile = AssignZones(model, file, wander);
    for (std::size_t i = 0; i < count; ++i) {
        model.heights[i].height = heights[i];
        const int32_t zone = model.zoneOfTile[i];
        model.heights[i].style = zone >= 0 ? file.zones[static_cast<std::size_t>(zone)].biome : 0;
    }

    PlaceSlots(model, file, graph);
    LayPaths(model, graph);
    // Slots and paths stand on land.
    std::vector<bool> busy(count, false);
    for (const std::vector<int32_t>& path : model.paths) {
        for (int32_t tile : path)
            busy[static_cast<std::size_t>(tile)] = true;
    }
    for (const SlotPlacement& slot : model.slots)
        busy[static_cast<std::size_t>(slot.tile)] = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (busy[i])
            model.heights[i].height = std::max(model.heights[i].height, 1);
    }

    for (std::size_t i = 0; i < count; ++i) {
        const BiomeStyle& style = model.styles[static_cast<std::size_t>(model.heights[i].style)];
        const bool grows = random.Value() < style.decorationChance;
        const int32_t pick = random.Range(0, 1 << 20);
        model.decorated[i] = grows && !busy[i] && model.heights[i].height > 0;
        if (!style.topDecorations.empty())
            model.heights[i].selectedTop = pick % static_cast<int32_t>(style.topDecorations.size());
    }

    for (const TileOverride& tile : file.tiles) {
        BiomeData& data = model.heights[static_cast<std::size_t>(tile.tile)];
        if (tile.height)
            data.height = *tile.height;
        if (tile.biome) {
            data.style = *tile.biome;
            const BiomeStyle& style = model.styles[static_cast<std::size_t>(data.style)];
            data.selectedTop =
                style.topDecorations.empty()
                    ? -1
                    : std::max(data.selectedTop, 0) % static_cast<int32_t>(style.topDecorations.size());
        }
        if (tile.decoration)
            model.decorated[static_cast<std::size_t>(tile.tile)] = *tile.decoration;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const BiomeStyle& style = model.styles[static_cast<std::size_t>(model.heights[i].style)];
        if (style.topDecorations.empty())
            model.decorated[i] = false;
        if (!model.decorated[i])
            model.heights[i].selectedTop = -1;
        model.tiles[i]->UpdateHeight(model.heights[i].height, file.properties.modelHeightScale);
    }

    model.terrainMesh = BuildTerrainMesh(model);
    model.oceanMesh = BuildOceanMesh(model);
    model.decorationMesh = BuildDecorationMesh(model, file.seed);
    model.pathMesh = BuildPathMesh(model);
    return model;
}

std::optional<PlanetModel> LoadPlanet(const std::filesystem::path& planetFile, const WorldGraph& graph,
                                      host::LoadErrors& errors) {
    std::optional<PlanetFile> file = LoadPlanetFile(planetFile, graph, errors);
    if (!file)
        return std::nullopt;
    return BuildPlanet(*file, graph);
}

}  // namespace annelid
