#include "progression/planet_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "planet_fixture.h"
#include "progression/planet_model.h"

namespace annelid::testing {
namespace {

TEST(PlanetFileTest, ReadsGeneratorZonesBiomesAndOverrides) {
    host::LoadErrors errors;
    const auto file = ParsePlanetFile(
        SmallPlanetText(
            R"([{"tile": 4, "height": 2, "biome": "white", "decoration": false}, {"tile": 9, "slot": 12}])"),
        "planet.json", SmallWorld(), errors);
    ASSERT_TRUE(file) << errors.ToString();
    EXPECT_EQ(file->properties.subdividions, 2);
    EXPECT_FLOAT_EQ(file->properties.modelScaleFactor, 3.48f) << "unset values keep their defaults";
    EXPECT_EQ(file->seed, 5u);
    ASSERT_EQ(file->biomes.size(), 2u);
    EXPECT_EQ(file->biomes[1].topDecorations, (std::vector<std::string>{"crystal", "rock"}));
    ASSERT_EQ(file->zones.size(), 2u);
    EXPECT_EQ(file->zones[1].biome, 1);
    ASSERT_EQ(file->tiles.size(), 2u);
    EXPECT_EQ(file->tiles[0].height, 2);
    EXPECT_EQ(file->tiles[0].biome, 1);
    EXPECT_EQ(file->tiles[0].decoration, false);
    EXPECT_EQ(file->tiles[1].slot, 12);
    EXPECT_FALSE(file->tiles[1].height);
}

TEST(PlanetFileTest, TheShippedPlanetFitsTheShippedWorld) {
    const std::filesystem::path content = ANNELID_CONTENT_DIR;
    host::LoadErrors errors;
    const auto graph = LoadWorldGraph(content / "world.json", content / "levels", errors);
    ASSERT_TRUE(graph) << errors.ToString();
    const auto planet = LoadPlanet(content / "planet.json", *graph, errors);
    ASSERT_TRUE(planet) << errors.ToString();
    EXPECT_EQ(planet->tiles.size(), 642u);
    EXPECT_EQ(planet->slots.size(), graph->slots.size());
    EXPECT_EQ(planet->FindSlot(101)->tile, 616) << "pinned in the file";
}

struct BadPlanet {
    const char* name;
    std::string text;
    const char* place;    // the object or field named
    const char* message;  // part of the message
};

void PrintTo(const BadPlanet& planet, std::ostream* out) {
    *out << planet.name;
}

class PlanetFileErrorTest : public ::testing::TestWithParam<BadPlanet> {};

TEST_P(PlanetFileErrorTest, IsRefusedWithTheFileAndThePlace) {
    host::LoadErrors errors;
    EXPECT_FALSE(ParsePlanetFile(GetParam().text, "maps/planet.json", SmallWorld(), errors));
    ASSERT_FALSE(errors.Empty());
    const std::string all = errors.ToString();
    EXPECT_EQ(errors.All().front().file, "maps/planet.json");
    EXPECT_NE(all.find(GetParam().place), std::string::npos) << all;
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanetFileErrorTest,
    ::testing::Values(
        BadPlanet{"UnknownTile", SmallPlanetText(R"([{"tile": 162, "height": 1}])"), "tile entry 0",
                  "tile 162 is not on the planet (it has tiles 0 to 161)"},
        BadPlanet{"NegativeTile", SmallPlanetText(R"([{"tile": -1, "height": 1}])"), "tile entry 0",
                  "not on the planet"},
        BadPlanet{"UnknownSlot", SmallPlanetText(R"([{"tile": 3, "slot": 99}])"), "tile 3",
                  "slot 99 is not in the world graph"},
        BadPlanet{"SlotTwice", SmallPlanetText(R"([{"tile": 3, "slot": 2}, {"tile": 8, "slot": 2}])"),
                  "tile 8", "slot 2 is already on tile 3"},
        BadPlanet{"TileTwice",
                  SmallPlanetText(R"([{"tile": 3, "height": 1}, {"tile": 3, "biome": "green"}])"), "tile 3",
                  "is overridden twice"},
        BadPlanet{"UnknownBiome", SmallPlanetText(R"([{"tile": 3, "biome": "lava"}])"), "tile 3",
                  "\"lava\" names no biome"},
        BadPlanet{"HeightOutOfRange", SmallPlanetText(R"([{"tile": 3, "height": 99}])"), "field 'height'",
                  "must be from 0 to 20"},
        BadPlanet{"OverrideChangingNothing", SmallPlanetText(R"([{"tile": 3}])"), "tile 3",
                  "changes nothing"},
        BadPlanet{"UnknownOverrideKey", SmallPlanetText(R"([{"tile": 3, "colour": 1}])"), "field 'colour'",
                  "is not a known key"},
        BadPlanet{"TooManySubdivisions", SmallPlanetText("[]", 9), "field 'subdividions'",
                  "must be from 0 to 6"},
        BadPlanet{"WrongFormat", Replace(SmallPlanetText(), "annelid-planet/1", "annelid-planet/9"),
                  "field 'format'", "must be \"annelid-planet/1\""},
        BadPlanet{"ZoneOfTheGraphMissing",
                  Replace(SmallPlanetText(), R"(,
    {"zone": 1, "biome": "white", "centre": [0, 1, 0]})",
                          ""),
                  "zone 1", "has slots in the world graph but no place on the planet"},
        BadPlanet{"ZoneCentreAtTheMiddle", Replace(SmallPlanetText(), "[0, 1, 0]", "[0, 0, 0]"), "zone 1",
                  "must not be the planet's centre"},
        BadPlanet{"UnknownShape", Replace(SmallPlanetText(), "\"crystal\"", "\"castle\""), "biome white",
                  "\"castle\" is not a shape"},
        BadPlanet{"BadColour", Replace(SmallPlanetText(), "[0.2, 0.8, 0.2]", "[2, 0, 0]"), "biome green",
                  "channels from 0 to 1"},
        BadPlanet{"DuplicateKey", Replace(SmallPlanetText(), "\"seed\": 5", "\"seed\": 5, \"seed\": 6"), "",
                  "seed"},
        BadPlanet{"NotJson", "{", "", "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanetFileTest, ABadSubdivisionCountDoesNotAlsoCondemnTheTiles) {
    host::LoadErrors errors;
    EXPECT_FALSE(ParsePlanetFile(SmallPlanetText(R"([{"tile": 500, "height": 1}])", 9), "planet.json",
                                 SmallWorld(), errors));
    ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
    EXPECT_EQ(errors.All()[0].field, "subdividions");
}

TEST(PlanetFileTest, AMissingFileIsAnErrorNamingIt) {
    host::LoadErrors errors;
    EXPECT_FALSE(LoadPlanetFile("/nonexistent/planet.json", SmallWorld(), errors));
    EXPECT_NE(errors.ToString().find("/nonexistent/planet.json"), std::string::npos);
}

}  // namespace
}  // namespace annelid::testing
