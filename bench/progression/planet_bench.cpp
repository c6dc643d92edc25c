#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "progression/planet_file.h"
#include "progression/planet_model.h"
#include "progression/world_graph.h"

namespace {

struct Shipped {
    annelid::WorldGraph graph;
    annelid::PlanetFile planet;
};

const Shipped& LoadShipped() {
    static const Shipped shipped = [] {
        const std::filesystem::path content = ANNELID_CONTENT_DIR;
        host::LoadErrors errors;
        auto graph = annelid::LoadWorldGraph(content / "world.json", content / "levels", errors);
        if (!graph)
            throw std::runtime_error(errors.ToString());
        auto planet = annelid::LoadPlanetFile(content / "planet.json", *graph, errors);
        if (!planet)
            throw std::runtime_error(errors.ToString());
        return Shipped{std::move(*graph), std::move(*planet)};
    }();
    return shipped;
}

// What the game does at start: the shipped planet file, already read, built
// into tiles, choices and meshes. The goal is well under 20 ms.
void BM_BuildShippedPlanet(benchmark::State& state) {
    const Shipped& shipped = LoadShipped();
    for (auto _ : state) {
        annelid::PlanetModel model = annelid::BuildPlanet(shipped.planet, shipped.graph);
        benchmark::DoNotOptimize(model.terrainMesh.get());
    }
}
BENCHMARK(BM_BuildShippedPlanet)->Unit(benchmark::kMillisecond);

// Reading and checking the file as well.
void BM_LoadAndBuildShippedPlanet(benchmark::State& state) {
    const Shipped& shipped = LoadShipped();
    const std::filesystem::path file = std::filesystem::path(ANNELID_CONTENT_DIR) / "planet.json";
    for (auto _ : state) {
        host::LoadErrors errors;
        auto planet = annelid::LoadPlanetFile(file, shipped.graph, errors);
        annelid::PlanetModel model = annelid::BuildPlanet(*planet, shipped.graph);
        benchmark::DoNotOptimize(model.terrainMesh.get());
    }
}
BENCHMARK(BM_LoadAndBuildShippedPlanet)->Unit(benchmark::kMillisecond);

// The tiling alone, by subdivision count.
void BM_HexTiles(benchmark::State& state) {
    for (auto _ : state) {
        auto tiles = annelid::BuildHexTiles(static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(tiles.data());
    }
}
BENCHMARK(BM_HexTiles)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
