#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/scene.h"
#include "tween/extension_methods.h"

namespace {

// One frame of the executor with `range(0)` live chains of a scale and a move
// each, mid-step: what menus and tutorials cost per frame while they animate.
void BM_ExecutorFrame(benchmark::State& state) {
    host::Scene scene;
    const int chains = static_cast<int>(state.range(0));
    for (int i = 0; i < chains; ++i) {
        host::Transform& t = scene.NewObject("target").transform();
        annelid::tween::Tween(t)
            .ToScale(host::Vec3(2.0f), 1e6f, annelid::tween::TwEase::EaseOutQuad)
            .ToPosition(host::Vec3(1.0f), 1e6f);
    }
    scene.Step(1.0 / 60.0);
    for (auto _ : state)
        scene.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * chains);
}
BENCHMARK(BM_ExecutorFrame)->Arg(16)->Arg(256)->Arg(4096);

// Building a chain of five steps, as a menu does each time a row pops.
void BM_BuildChain(benchmark::State& state) {
    host::Scene scene;
    host::Transform& t = scene.NewObject("row").transform();
    int built = 0;
    for (auto _ : state) {
        auto& chain = annelid::tween::Tween(t)
                          .TWait(0.1f)
                          .ToScale(host::Vec3(1.1f), 0.05f)
                          .ToScale(host::Vec3(1.0f), 0.05f);
        chain.TAction([] {}).ToRotation(host::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.1f);
        benchmark::DoNotOptimize(&chain);
        if (++built == 1024) {  // let the executor drop them now and then
            state.PauseTiming();
            scene.Step(10.0);
            scene.Step(1.0);
            built = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuildChain);

}  // namespace
