/*
 * Measures engine costs without a window: stepping a scene full of components, instantiating a
 * template and copying a live object. The three benchmarks share one registry, through which the
 * template's component names find Spinner and Tagger. The two that create objects collect them
 * and, at 1000, destroy the batch and step the scene with the timer paused, so that removal is not
 * measured.
 */
#include <benchmark/benchmark.h>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace {

class Spinner : public host::Component {
public:
    float angle = 0.0f;
    float speed = 1.0f;
    static void Describe(host::ComponentFields<Spinner>& f) {
        f.Field("angle", &Spinner::angle).Field("speed", &Spinner::speed);
    }
    void Update() override { angle += speed; }
};

// Carries a string and a vector, so that instantiating and copying also handle fields that are not
// plain numbers.
class Tagger : public host::Component {
public:
    std::string label = "crate";
    std::vector<int> weights{1, 2, 3};
    static void Describe(host::ComponentFields<Tagger>& f) {
        f.Field("label", &Tagger::label).Field("weights", &Tagger::weights);
    }
};

host::ComponentRegistry& Registry() {
    // Static, so it outlives the scenes that are given its address.
    static host::ComponentRegistry registry = [] {
        host::ComponentRegistry r;
        r.Add<Spinner>("Spinner");
        r.Add<Tagger>("Tagger");
        return r;
    }();
    return registry;
}

// Engine overhead of one frame with 10,000 components updating.
void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    host::Scene scene(&Registry());
    // Each pass adds one parent and nine children with a Spinner apiece: 1000 x 10 = 10,000, the
    // count reported below.
    for (int i = 0; i < 1000; ++i) {
        host::GameObject& parent = scene.NewObject("p");
        for (int j = 0; j < 9; ++j)
            scene.NewObject("c", &parent.transform()).AddComponent<Spinner>();
        parent.AddComponent<Spinner>();
    }
    // An untimed first step keeps one-time start work out of the loop.
    scene.Step(1.0 / 60.0);
    for (auto _ : state)
        scene.Step(1.0 / 60.0);
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Unit(benchmark::kMicrosecond);

host::ObjectTemplate CrateTemplate() {
    host::ObjectTemplate t;
    t.name = "Crate";
    t.root.name = "Crate";
    // The names must match those given to Registry. Here speed is set to 2.5 instead of 1; the
    // Model child below lists no fields.
    t.root.components.push_back({"Spinner", true, {{"speed", host::FieldValue(2.5)}}});
    t.root.components.push_back({"Tagger", true, {{"label", host::FieldValue("heavy")}}});
    host::TemplateNode model;
    model.name = "Model";
    model.components.push_back({"Spinner", true, {}});
    t.root.children.push_back(model);
    return t;
}

// One instantiate of a small template (two objects, three components), destroyed in batches.
void BM_InstantiateTemplate(benchmark::State& state) {
    host::Scene scene(&Registry());
    host::ObjectTemplate crate = CrateTemplate();
    std::vector<host::GameObject*> made;
    // Room for a whole batch, so the timed push_back never reallocates.
    made.reserve(1000);
    for (auto _ : state) {
        made.push_back(&scene.Instantiate(crate, {1, 0, 2}, host::Quat(1, 0, 0, 0)));
        if (made.size() == 1000) {
            state.PauseTiming();
            for (host::GameObject* go : made)
                scene.Destroy(*go);
            scene.Step(0.0);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_CopyLiveObject(benchmark::State& state) {
    host::Scene scene(&Registry());
    host::ObjectTemplate crate = CrateTemplate();
    host::GameObject& original = scene.Instantiate(crate, {0, 0, 0}, host::Quat(1, 0, 0, 0));
    std::vector<host::GameObject*> made;
    for (auto _ : state) {
        made.push_back(&scene.Copy(original));
        if (made.size() == 1000) {
            state.PauseTiming();
            for (host::GameObject* go : made)
                scene.Destroy(*go);
            scene.Step(0.0);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CopyLiveObject)->Unit(benchmark::kMicrosecond);

}  // namespace
