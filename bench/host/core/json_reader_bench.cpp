#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/core/json_reader.h"

namespace {

// A level-shaped text: `count` objects of a few keys each, as a large level's object list is.
std::string LevelLikeText(int64_t count) {
    std::string text = R"({"format": "annelid-level/1", "objects": [)";
    for (int64_t i = 0; i < count; ++i) {
        text += (i ? ", " : "") + std::string(R"({"id": "r)") + std::to_string(i) +
                R"(", "kind": "relay", "at": [)" + std::to_string(i % 250 + 1) + ", " +
                std::to_string(i / 250 + 1) + R"(], "inverted": false})";
    }
    return text + "]}";
}

// The parse with its checks (keys given twice, depth, counts) against the plain one below.
void BM_ParseJsonLevelObjects(benchmark::State& state) {
    const std::string text = LevelLikeText(state.range(0));
    for (auto _ : state) {
        host::LoadErrors errors;
        benchmark::DoNotOptimize(host::ParseJson(text, "level.json", errors));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseJsonLevelObjects)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParseLevelObjects(benchmark::State& state) {
    const std::string text = LevelLikeText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainJsonParseLevelObjects)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
