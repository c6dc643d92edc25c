#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "headless/board_text.h"
#include "headless/headless_level.h"
#include "host/core/int2.h"
#include "input/move_script.h"
#include "level/register_level_components.h"
#include "levelfile/level_file.h"

namespace {

using host::Int2;

constexpr int32_t kSide = 256;

// The open cells of a walled square, row by row, every other row run backwards,
// so that each cell is next to the one before it.
std::vector<Int2> SnakePath() {
    std::vector<Int2> path;
    for (int32_t y = 1; y < kSide - 1; ++y) {
        for (int32_t i = 1; i < kSide - 1; ++i)
            path.push_back({y % 2 == 1 ? i : kSide - 1 - i, y});
    }
    return path;
}

std::string Terrain() {
    std::string rows;
    for (int32_t y = kSide - 1; y >= 0; --y) {
        std::string row(kSide, '.');
        if (y == 0 || y == kSide - 1)
            row.assign(kSide, '#');
        row.front() = row.back() = '#';
        rows += (rows.empty() ? "\"" : ",\"") + row + "\"";
    }
    return "[" + rows + "]";
}

std::string Object(const std::string& id, const char* kind, Int2 at) {
    return "{\"id\":\"" + id + "\",\"kind\":\"" + kind + "\",\"at\":[" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "]}";
}

std::string Level(const std::string& worms, const std::string& objects) {
    return "{\"format\":\"annelid-level/1\",\"terrain\":" + Terrain() + ",\"worms\":[" + worms +
           "],\"objects\":[" + objects + "]}";
}

char StepLetter(Int2 from, Int2 to) {
    const Int2 d = to - from;
    return d.x > 0 ? 'R' : d.x < 0 ? 'L' : d.y > 0 ? 'U' : 'D';
}

struct Generated {
    std::string text;
    std::string move;
};

// `relays` relays packed into the square, the first one a source, every one
// joined to its neighbours; a head and a goal in the cells left over.
Generated RelayField(int relays) {
    const std::vector<Int2> path = SnakePath();
    std::string objects;
    for (int k = 0; k < relays; ++k)
        objects += Object("r" + std::to_string(k), k == 0 ? "source" : "relay", path[k]) + ",";
    const size_t head = path.size() - 3;
    objects += Object("h", "head", path[head]) + "," + Object("goal", "goal", path.back());
    return {Level("", objects), std::string(1, StepLetter(path[head], path[head + 1]))};
}

// One worm of `bodies` bodies winding through the square behind its head.
Generated LongWorm(int bodies) {
    const std::vector<Int2> path = SnakePath();
    const auto head = static_cast<size_t>(bodies);
    std::string objects = Object("h", "head", path[head]);
    std::string list;
    for (int k = 0; k < bodies; ++k) {
        const std::string id = "b" + std::to_string(k);
        objects += "," + Object(id, "body", path[head - 1 - static_cast<size_t>(k)]);
        list += (k == 0 ? "\"" : ",\"") + id + "\"";
    }
    objects += "," + Object("goal", "goal", path.back());
    return {Level("{\"head\":\"h\",\"body\":[" + list + "]}", objects),
            std::string(1, StepLetter(path[head], path[head + 1]))};
}

host::ComponentRegistry& Registry() {
    static host::ComponentRegistry registry = [] {
        host::ComponentRegistry r;
        annelid::RegisterLevelComponents(r);
        return r;
    }();
    return registry;
}

annelid::LevelFile Load(const std::string& text) {
    annelid::LevelLoad load = annelid::ParseLevelFile(text, "generated.json", Registry());
    if (!load.file) {
        std::fprintf(stderr, "%s", load.errors.ToString().c_str());
        std::abort();
    }
    return std::move(*load.file);
}

// Starts the level, plays the move and writes the board out; the level is handed
// back so that its teardown can be left out of the time.
std::unique_ptr<annelid::HeadlessLevel> Play(const annelid::LevelFile& file, const std::string& move,
                                             benchmark::State& state) {
    auto run = std::make_unique<annelid::HeadlessLevel>(file.level, Registry());
    run->RunUntilTurnOver(10.0);
    std::string error;
    const std::optional<std::vector<annelid::MoveInput>> inputs = annelid::ParseMoves(move, error);
    for (annelid::MoveInput input : *inputs) {
        run->input().Give(input);
        run->Frame();
        run->Frame();
        run->RunUntilTurnOver(10.0);
    }
    if (run->StoredMoves() != 1)
        state.SkipWithError("the move was not played");
    benchmark::DoNotOptimize(annelid::BoardText(run->root()));
    return run;
}

// The whole path of a large level: the file read and checked, the level built and
// started, one move played and the board written out. Freeing it all afterwards is
// not part of the time.
void LoadAndPlay(benchmark::State& state, const Generated& level) {
    for (auto _ : state) {
        auto file = std::make_unique<annelid::LevelFile>(Load(level.text));
        std::unique_ptr<annelid::HeadlessLevel> run = Play(*file, level.move, state);
        state.PauseTiming();
        run.reset();
        file.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void LoadOnly(benchmark::State& state, const Generated& level) {
    for (auto _ : state) {
        auto file = std::make_unique<annelid::LevelFile>(Load(level.text));
        benchmark::DoNotOptimize(file.get());
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_RelayFieldLoad(benchmark::State& state) {
    LoadOnly(state, RelayField(static_cast<int>(state.range(0))));
}

void BM_RelayFieldLoadAndMove(benchmark::State& state) {
    LoadAndPlay(state, RelayField(static_cast<int>(state.range(0))));
}

void BM_LongWormLoad(benchmark::State& state) {
    LoadOnly(state, LongWorm(static_cast<int>(state.range(0))));
}

void BM_LongWormLoadAndMove(benchmark::State& state) {
    LoadAndPlay(state, LongWorm(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_RelayFieldLoad)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayFieldLoadAndMove)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWormLoad)->Arg(4000)->Arg(16000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWormLoadAndMove)->Arg(4000)->Arg(16000)->Arg(60000)->Unit(benchmark::kMillisecond);
