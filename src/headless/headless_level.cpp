#include "headless/headless_level.h"

#include <memory>

#include "input/global_input.h"
#include "power/power_manager.h"

namespace annelid {

HeadlessLevel::HeadlessLevel(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                             IPowerNetwork* network)
    : engine_(std::make_unique<host::SimClock>(1.0 / 60.0), &registry) {
    // The input state is class-wide; a run must not see what an earlier one left.
    GlobalInput::RestoreStartValues();
    host::Scene& scene = engine_.scene();
    host::GameObject& game = scene.NewObject("Game");
    game.AddComponent<GlobalInput>();
    input_ = &game.AddComponent<ScriptedMoves>();
    auto& power = game.AddComponent<PowerManager>();
    manager_ = &game.AddComponent<LevelManager>();
    manager_->powerManager = &power;
    manager_->network = network;

    root_ = &scene.Instantiate(level, host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Every level object starts (actions join their nodes) before the level is set up.
    engine_.Frame();
    manager_->StartLevel(*root_, this);
    manager_->CanPlay(true);
    GlobalInput::InputMode = InputMode::Normal;
}

HeadlessLevel::~HeadlessLevel() {
    GlobalInput::RestoreStartValues();
}

bool HeadlessLevel::RunFor(double seconds, const std::function<bool()>& done) {
    const double end = Now() + seconds;
    while (Now() < end) {
        engine_.Frame();
        if (done())
            return true;
    }
    return false;
}

bool HeadlessLevel::RunUntilTurnOver(double seconds) {
    if (manager_->TurnOver() || !manager_->levelLoaded)
        return true;
    return RunFor(seconds, [this] { return manager_->TurnOver() || !manager_->levelLoaded; });
}

int HeadlessLevel::StoredMoves() const {
    const size_t sessions = manager_->executor.sessions.size();
    return sessions > 0 ? static_cast<int>(sessions - 1) : 0;
}

void HeadlessLevel::UnloadLevel(bool completed) {
    unloaded_ = completed;
    unloadedAt_ = Now();
}

}  // namespace annelid
