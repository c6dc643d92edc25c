#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/core/scene.h"
#include "movement/level_builder.h"
#include "movement/puzzle_play.h"
#include "support/allocation_counter.h"

namespace annelid {
namespace {

// A corridor with a three-segment worm at its left end and `blocks` blocks in
// front of its head, with room for one shove.
struct Corridor {
    explicit Corridor(int blocks) : builder(scene) {
        // For 10 blocks the width is 17: the worm fills x 1 to 3, the blocks 4 to 13, and 14 to 16
        // stay free.
        const int width = 3 + 2 + blocks + 2;
        builder.SetTerrainDimensions(width, 3);
        Head& head = builder.AddHead("H", {3, 1}, {1, 0});
        builder.AddBody("h1", {2, 1}, {1, 0}, &head);
        builder.AddBody("h2", {1, 1}, {1, 0}, &head);
        for (int b = 0; b < blocks; ++b) {
            std::string name = "B";
            name += std::to_string(b);
            builder.AddBlock(std::move(name), {4 + b, 1});
        }
        play = std::make_unique<PuzzlePlay>(builder.Root());
        play->Start();
    }
    // Order matters: builder is constructed from scene, and play from the builder's root, so they
    // are destroyed in reverse.
    host::Scene scene;
    LevelBuilder builder;
    std::unique_ptr<PuzzlePlay> play;
};

void BM_WormStepCommittedAndUndone(benchmark::State& state) {
    Corridor level(0);
    for (auto _ : state) {
        bool moved = level.play->Move({1, 0});
        // &= does not short-circuit, so Undo runs even after a failed Move.
        moved &= level.play->Undo();
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(BM_WormStepCommittedAndUndone);

void BM_ShoveTenBlocksCommittedAndUndone(benchmark::State& state) {
    Corridor level(10);
    for (auto _ : state) {
        bool moved = level.play->Move({1, 0});
        moved &= level.play->Undo();
        benchmark::DoNotOptimize(moved);
    }
    // One session is what remains when each shove was undone; any other count means the iterations
    // did not do equal work.
    if (level.play->executor().sessions.size() != 1)
        state.SkipWithError("a shove was left in the history");
}
BENCHMARK(BM_ShoveTenBlocksCommittedAndUndone);

void BM_CellLookup(benchmark::State& state) {
    Corridor level(10);
    const World& world = level.builder.world();
    long long counted = 0;
    long long lookups = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        // Starts at -1 and ends at width, so the cells just outside both ends are looked up too.
        for (int x = -1; x <= world.width; ++x) {
            Entity* occupant = nullptr;
            benchmark::DoNotOptimize(world.CheckPosition({x, 1}, occupant));
            benchmark::DoNotOptimize(occupant);
            ++lookups;
        }
        counted += HeapAllocations() - before;
    }
    state.SetItemsProcessed(lookups);
    state.counters["heap_allocs_per_lookup"] =
        static_cast<double>(counted) / static_cast<double>(lookups ? lookups : 1);
}
BENCHMARK(BM_CellLookup);

void BM_ShoveAllocations(benchmark::State& state) {
    Corridor level(10);
    long long counted = 0;
    for (auto _ : state) {
        // The count spans both calls, so a shove's figure includes its undo.
        const long long before = HeapAllocations();
        level.play->Move({1, 0});
        level.play->Undo();
        counted += HeapAllocations() - before;
    }
    state.counters["heap_allocs_per_shove"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_ShoveAllocations);

}  // namespace
}  // namespace annelid
