#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace annelid::testing {

// Writes "<label>.<entry point>" to a shared log for every entry point called,
// and runs an optional action inside one of them.
class Probe : public host::Component {
public:
    // New probes log here, under the label given to the next one, so even the
    // Awake that AddComponent runs at once is recorded.
    static inline std::vector<std::string>* sharedLog = nullptr;
    static inline std::string nextLabel;

    std::vector<std::string>* log = sharedLog;
    std::string label = nextLabel;
    bool logFixed = false;  // fixed steps are noise in most tests
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onLate;

    static void Describe(host::ComponentFields<Probe>& f) { f.Field("label", &Probe::label); }

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", nullptr); }
    void OnDisable() override { Note("OnDisable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (logFixed)
            Note("FixedUpdate", nullptr);
    }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLate); }
    void OnGui(const host::GuiEvent&) override { Note("OnGui", nullptr); }
    void OnDestroy() override { Note("OnDestroy", nullptr); }

private:
    void Note(const char* what, const std::function<void(Probe&)>& action) {
        if (log)
            log->push_back(label + "." + what);
        if (action)
            action(*this);
    }
};

// A probe type that runs before default-order components.
class EarlyProbe : public Probe {};

template <class T = Probe>
T& AddProbeOf(host::GameObject& go, std::vector<std::string>& log, std::string label) {
    Probe::sharedLog = &log;
    Probe::nextLabel = std::move(label);
    return go.AddComponent<T>();
}

inline Probe& AddProbe(host::GameObject& go, std::vector<std::string>& log, std::string label) {
    Probe::sharedLog = &log;
    Probe::nextLabel = std::move(label);
    return go.AddComponent<Probe>();
}

inline void RegisterProbes(host::ComponentRegistry& registry) {
    registry.Add<Probe>("Probe");
    registry.Add<EarlyProbe>("EarlyProbe", -100);
}

}  // namespace annelid::testing
