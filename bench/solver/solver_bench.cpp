#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "level/register_level_components.h"
#include "levelfile/level_file.h"
#include "solver/level_check.h"
#include "solver/solver.h"

namespace {

using annelid::SolveOptions;
using annelid::SolveResult;

// Keeps a level with the registry it was read with, since Solve takes both.
struct Level {
    std::filesystem::path file;
    host::ComponentRegistry registry;
    host::ObjectTemplate level;
};

std::unique_ptr<Level> Load(const std::filesystem::path& file) {
    auto loaded = std::make_unique<Level>();
    annelid::RegisterLevelComponents(loaded->registry);
    annelid::LevelLoad load = annelid::LoadLevelFile(file, loaded->registry);
    if (!load.file)
        throw std::runtime_error(load.errors.ToString());
    loaded->file = file;
    loaded->level = std::move(load.file->level);
    return loaded;
}

// The shipped level whose search explores the most positions, found by
// solving each once; the levels change more often than this program.
const Level& LargestShipped() {
    static const std::unique_ptr<Level> largest = [] {
        std::unique_ptr<Level> best;
        // Starts below zero so that even a level with 0 states is taken; on a tie the first file
        // stays.
        int64_t bestStates = -1;
        for (const auto& file : annelid::LevelFilesUnder(ANNELID_CONTENT_DIR "/levels")) {
            std::unique_ptr<Level> level = Load(file);
            const int64_t states = annelid::Solve(level->level, level->registry, {}).states;
            if (states > bestStates) {
                bestStates = states;
                best = std::move(level);
            }
        }
        return best;
    }();
    return *largest;
}

// An open room with two worms, crates and a loose body, and no way to the
// goal: the limit, not a win, ends the search, so every run does the same work.
const Level& Warehouse() {
    static const std::unique_ptr<Level> level = Load(ANNELID_BENCH_DATA_DIR "/warehouse.json");
    return *level;
}

void Run(benchmark::State& state, const Level& level, int64_t maxStates) {
    SolveOptions options;
    options.maxStates = maxStates;
    options.threads = static_cast<int32_t>(state.range(0));
    SolveResult result;
    int64_t states = 0;
    int64_t expanded = 0;
    for (auto _ : state) {
        result = annelid::Solve(level.level, level.registry, options);
        // Summed over all iterations for the rates, while states and bytes/state below come from
        // the last result alone.
        states += result.states;
        expanded += result.expanded;
    }
    state.SetLabel(level.file.filename().string());
    state.counters["expanded/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["bytes/state"] =
        static_cast<double>(result.memoryBytes) / static_cast<double>(std::max<int64_t>(result.states, 1));
}

void BM_SolveLargestShipped(benchmark::State& state) {
    Run(state, LargestShipped(), 10000000);
}

void BM_SolveWarehouse(benchmark::State& state) {
    Run(state, Warehouse(), 300000);
}

// One thread, and every core.
void Threads(benchmark::internal::Benchmark* b) {
    b->Arg(1);
    // hardware_concurrency may return 0 when the count is unknown; that becomes 1 and adds no
    // second run. With 8 cores the runs are 1 and 8.
    const auto all = static_cast<int64_t>(std::max(1u, std::thread::hardware_concurrency()));
    if (all > 1)
        b->Arg(all);
    // Real time, because CPU time is by default that of the benchmark's own thread, which would
    // leave out work done on other threads and distort the rates.
    b->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SolveLargestShipped)->Apply(Threads);
BENCHMARK(BM_SolveWarehouse)->Apply(Threads);

}  // namespace
