#include "progression/planet_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "host/core/json_reader.h"
#include "progression/planet_decorations.h"

namespace annelid {

namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "annelid-planet/1";
constexpr int32_t kMaxHeight = 20;

// Reads one document, adding an error for each thing wrong with it and
// carrying on, so the author sees every problem at once.
class PlanetReader {
public:
    PlanetReader(const WorldGraph& graph, host::LoadErrors& errors) : graph_(graph), errors_(errors) {}

    PlanetFile Read(const json& document) {
        PlanetFile file;
        if (!document.is_object()) {
            Error("", "", "the planet file must be a JSON object");
            return file;
        }
        CheckKeys(document, {"format", "generator", "seed", "maxHeight", "biomes", "zones", "tiles"}, "", "");
        if (!document.contains("format") || document["format"] != kFormat)
            Error("", "format", "must be \"" + std::string(kFormat) + "\"");
        if (document.contains("generator"))
            file.properties = ReadGenerator(document["generator"]);
        else
            Error("", "generator", "is missing");
        file.seed = static_cast<uint64_t>(ReadInt(document, "seed", "", 0, INT32_MAX, 0));
        file.maxHeight = ReadInt(document, "maxHeight", "", 0, kMaxHeight, 3);
        file.biomes = ReadBiomes(document);
        file.zones = ReadZones(document, file.biomes);
        file.tiles = ReadTiles(document, file);
        return file;
    }

private:
    void Error(std::string object, std::string field, std::string message) {
        errors_.Add(std::move(object), std::move(field), std::move(message));
    }

    void CheckKeys(const json& object, std::initializer_list<std::string_view> known,
                   const std::string& place, const std::string& field) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                Error(place, field.empty() ? key : field + "." + key, "is not a known key");
        }
    }

    int32_t ReadInt(const json& object, const char* key, const std::string& place, int64_t low, int64_t high,
                    std::optional<int32_t> fallback) {
        if (!object.contains(key)) {
            if (!fallback)
                Error(place, key, "is missing");
            return fallback.value_or(0);
        }
        const json& value = object[key];
        if (!value.is_number_integer()) {
            Error(place, key, "must be a whole number");
            return fallback.value_or(0);
        }
        const int64_t number =
            value.is_number_unsigned()
                ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), uint64_t{INT64_MAX}))
                : value.get<int64_t>();
        if (number < low || number > high) {
            Error(place, key, "must be from " + std::to_string(low) + " to " + std::to_string(high));
            return fallback.value_or(0);
        }
        return static_cast<int32_t>(number);
    }

    float ReadFloat(const json& object, const char* key, const std::string& place, float low, float high,
                    float fallback) {
        if (!object.contains(key))
            return fallback;
        const json& value = object[key];
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
            value.get<double>() > high) {
            Error(place, key, "must be a number from " + Number(low) + " to " + Number(high));
            return fallback;
        }
        return value.get<float>();
    }

    static std::string Number(float value) {
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    GeneratorProperties ReadGenerator(const json& generator) {
        GeneratorProperties properties;
        const std::string place = "generator";
        if (!generator.is_object()) {
            Error("", "generator", "must be an object");
            return properties;
        }
        CheckKeys(
            generator,
            {"subdividions", "modelHeightScale", "modelScaleYOffset", "modelScaleFactor", "modelAngleOffset"},
            place, "");
        const std::size_t before = errors_.Count();
        properties.subdividions =
            ReadInt(generator, "subdividions", place, 0, kMaxPlanetSubdivisions, std::nullopt);
        tileCountKnown_ = errors_.Count() == before;
        properties.modelHeightScale =
            ReadFloat(generator, "modelHeightScale", place, 0.0f, 1.0f, properties.modelHeightScale);
        properties.modelScaleYOffset =
            ReadFloat(generator, "modelScaleYOffset", place, -1.0f, 1.0f, properties.modelScaleYOffset);
        properties.modelScaleFactor =
            ReadFloat(generator, "modelScaleFactor", place, 0.0f, 100.0f, properties.modelScaleFactor);
        properties.modelAngleOffset =
            ReadFloat(generator, "modelAngleOffset", place, -360.0f, 360.0f, properties.modelAngleOffset);
        return properties;
    }

    std::optional<host::Color> ReadColor(const json& value, const std::string& place, const char* key) {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4) ||
            !std::all_of(value.begin(), value.end(), [](const json& channel) {
                return channel.is_number() && channel.get<double>() >= 0.0 && channel.get<double>() <= 1.0;
            })) {
            Error(place, key, "must be [r, g, b] or [r, g, b, a] with channels from 0 to 1");
            return std::nullopt;
        }
        return host::Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                           value.size() == 4 ? value[3].get<float>() : 1.0f};
    }

    std::vector<std::string> ReadShapes(const json& biome, const char* key, const std::string& place) {
        std::vector<std::string> shapes;
        if (!biome.contains(key))
            return shapes;
        if (!biome[key].is_array()) {
            Error(place, key, "must be a list of shape names");
            return shapes;
        }
        for (const json& item : biome[key]) {
            if (!item.is_string() || !PlanetDecorationShape(item.get<std::string>())) {
                std::string known;
                for (std::string_view name : PlanetDecorationShapes())
                    known += (known.empty() ? "" : ", ") + std::string(name);
                Error(place, key, item.dump() + " is not a shape (the shapes are " + known + ")");
                continue;
            }
            shapes.push_back(item.get<std::string>());
        }
        return shapes;
    }

    std::vector<PlanetBiome> ReadBiomes(const json& document) {
        std::vector<PlanetBiome> biomes;
        if (!document.contains("biomes") || !document["biomes"].is_array() || document["biomes"].empty()) {
            Error("", "biomes", "must be a non-empty list of biomes");
            return biomes;
        }
        for (std::size_t i = 0; i < document["biomes"].size(); ++i) {
            const json& item = document["biomes"][i];
            std::string place = "biome " + std::to_string(i);
            if (!item.is_object()) {
                Error(place, "", "must be an object");
                continue;
            }
            CheckKeys(item, {"name", "groundColor", "topDecorations", "sideDecorations", "decorationChance"},
                      place, "");
            PlanetBiome biome;
            if (!item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty()) {
                Error(place, "name", "must be a non-empty text");
            } else {
                biome.name = item["name"].get<std::string>();
                place = "biome " + biome.name;
                if (std::any_of(biomes.begin(), biomes.end(),
                                [&](const PlanetBiome& other) { return other.name == biome.name; }))
                    Error(place, "name", "is given to two biomes");
            }
            if (item.contains("groundColor")) {
                if (std::optional<host::Color> color = ReadColor(item["groundColor"], place, "groundColor"))
                    biome.groundColor = *color;
            } else {
                Error(place, "groundColor", "is missing");
            }
            biome.topDecorations = ReadShapes(item, "topDecorations", place);
            biome.sideDecorations = ReadShapes(item, "sideDecorations", place);
            biome.decorationChance = ReadFloat(item, "decorationChance", place, 0.0f, 1.0f, 0.0f);
            biomes.push_back(std::move(biome));
        }
        return biomes;
    }

    std::optional<int32_t> ReadBiomeName(const json& object, const std::string& place,
                                         const std::vector<PlanetBiome>& biomes) {
        const json& value = object["biome"];
        if (value.is_string()) {
            for (std::size_t i = 0; i < biomes.size(); ++i) {
                if (biomes[i].name == value.get<std::string>())
                    return static_cast<int32_t>(i);
            }
        }
        Error(place, "biome", value.dump() + " names no biome of the file");
        return std::nullopt;
    }

    std::vector<PlanetZone> ReadZones(const json& document, const std::vector<PlanetBiome>& biomes) {
        std::vector<PlanetZone> zones;
        if (!document.contains("zones") || !document["zones"].is_array()) {
            Error("", "zones", "must be a list of zones");
            return zones;
        }
        std::set<int32_t> seen;
        for (std::size_t i = 0; i < document["zones"].size(); ++i) {
            const json& item = document["zones"][i];
            std::string place = "zone entry " + std::to_string(i);
            if (!item.is_object()) {
                Error(place, "", "must be an object");
                continue;
            }
            CheckKeys(item, {"zone", "biome", "centre"}, place, "");
            PlanetZone zone;
            zone.zone = ReadInt(item, "zone", place, 0, kBiomeCount - 1, std::nullopt);
            place = "zone " + std::to_string(zone.zone);
            if (!seen.insert(zone.zone).second)
                Error(place, "zone", "is described twice");
            if (item.contains("biome")) {
                zone.biome = ReadBiomeName(item, place, biomes).value_or(0);
            } else {
                Error(place, "biome", "is missing");
            }
            const json* centre = item.contains("centre") ? &item["centre"] : nullptr;
            if (!centre || !centre->is_array() || centre->size() != 3 ||
                !std::all_of(centre->begin(), centre->end(),
                             [](const json& c) { return c.is_number() && std::isfinite(c.get<double>()); })) {
                Error(place, "centre", "must be a direction [x, y, z]");
            } else {
                zone.centre = host::Vec3((*centre)[0].get<float>(), (*centre)[1].get<float>(),
                                         (*centre)[2].get<float>());
                if (glm::length(zone.centre) < 1e-4f)
                    Error(place, "centre", "must not be the planet's centre");
                else
                    zone.centre = glm::normalize(zone.centre);
            }
            zones.push_back(zone);
        }
        for (int32_t zone : graph_.zones) {
            if (!seen.count(zone))
                Error("zone " + std::to_string(zone), "",
                      "has slots in the world graph but no place on the planet");
        }
        return zones;
    }

    std::vector<TileOverride> ReadTiles(const json& document, const PlanetFile& file) {
        std::vector<TileOverride> tiles;
        if (!document.contains("tiles"))
            return tiles;
        if (!document["tiles"].is_array()) {
            Error("", "tiles", "must be a list of tile overrides");
            return tiles;
        }
        const int32_t count = PlanetTileCount(file.properties.subdividions);
        std::set<int32_t> seenTiles;
        std::map<int32_t, int32_t> slotTiles;
        for (std::size_t i = 0; i < document["tiles"].size(); ++i) {
            const json& item = document["tiles"][i];
            std::string place = "tile entry " + std::to_string(i);
            if (!item.is_object()) {
                Error(place, "", "must be an object");
                continue;
            }
            CheckKeys(item, {"tile", "height", "biome", "slot", "decoration"}, place, "");
            TileOverride tile;
            if (!item.contains("tile") || !item["tile"].is_number_integer()) {
                Error(place, "tile", "must be a tile number");
                continue;
            }
            const int64_t number = item["tile"].is_number_unsigned()
                                       ? static_cast<int64_t>(std::min<uint64_t>(item["tile"].get<uint64_t>(),
                                                                                 uint64_t{INT64_MAX}))
                                       : item["tile"].get<int64_t>();
            if (number < 0 || (tileCountKnown_ && number >= count)) {
                Error(place, "tile",
                      "tile " + std::to_string(number) + " is not on the planet (it has tiles 0 to " +
                          std::to_string(count - 1) + ")");
                continue;
            }
            tile.tile = static_cast<int32_t>(number);
            place = "tile " + std::to_string(tile.tile);
            if (!seenTiles.insert(tile.tile).second)
                Error(place, "tile", "is overridden twice");
            if (item.contains("height"))
                tile.height = ReadInt(item, "height", place, 0, kMaxHeight, 0);
            if (item.contains("biome"))
                tile.biome = ReadBiomeName(item, place, file.biomes);
            if (item.contains("slot")) {
                const int32_t id = ReadInt(item, "slot", place, INT32_MIN, INT32_MAX, 0);
                if (!graph_.Find(id)) {
                    Error(place, "slot", "slot " + std::to_string(id) + " is not in the world graph");
                } else if (auto [at, added] = slotTiles.emplace(id, tile.tile); !added) {
                    Error(place, "slot",
                          "slot " + std::to_string(id) + " is already on tile " + std::to_string(at->second));
                } else {
                    tile.slot = id;
                }
            }
            if (item.contains("decoration")) {
                if (item["decoration"].is_boolean())
                    tile.decoration = item["decoration"].get<bool>();
                else
                    Error(place, "decoration", "must be true or false");
            }
            if (item.size() == 1)
                Error(place, "", "changes nothing");
            tiles.push_back(tile);
        }
        return tiles;
    }

    const WorldGraph& graph_;
    host::LoadErrors& errors_;
    // Without a valid subdivision count, tiles cannot be checked against the planet's size.
    bool tileCountKnown_ = false;
};

}  // namespace

int32_t PlanetTileCount(int32_t subdivisions) {
    return 10 * (int32_t{1} << (2 * subdivisions)) + 2;
}

std::optional<PlanetFile> ParsePlanetFile(std::string_view text, std::string_view fileName,
                                          const WorldGraph& graph, host::LoadErrors& errors) {
    const std::string file(fileName);
    std::optional<json> document = host::ParseJson(text, file, errors);
    if (!document)
        return std::nullopt;
    host::LoadErrors found(file);
    PlanetFile planet = PlanetReader(graph, found).Read(*document);
    if (!found.Empty()) {
        for (const host::LoadError& error : found.All())
            errors.Add(error);
        return std::nullopt;
    }
    return planet;
}

std::optional<PlanetFile> LoadPlanetFile(const std::filesystem::path& path, const WorldGraph& graph,
                                         host::LoadErrors& errors) {
    std::optional<std::string> text = host::ReadWholeFile(path, errors);
    if (!text)
        return std::nullopt;
    return ParsePlanetFile(*text, path.string(), graph, errors);
}

}  // namespace annelid
