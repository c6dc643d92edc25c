#include "headless/game_scene.h"

#include "input/global_input.h"

namespace annelid {

GameScene::GameScene(std::unique_ptr<host::IClock> clock, const host::ComponentRegistry& registry,
                     const AddUpdaters& addUpdaters)
    : engine_(std::move(clock), &registry) {
    // The input state is class-wide; a run must not see what an earlier one left.
    GlobalInput::RestoreStartValues();
    host::GameObject& game = engine_.scene().NewObject("Game");
    states_ = &game.AddComponent<GameStateManager>();
    game.AddComponent<GlobalInput>();
    if (addUpdaters) {
        addUpdaters(game);
    } else {
        scripted_ = &game.AddComponent<ScriptedMoves>();
    }
    power_ = &game.AddComponent<PowerManager>();
    manager_ = &game.AddComponent<LevelManager>();
    manager_->powerManager = power_;
}

GameScene::~GameScene() {
    GlobalInput::RestoreStartValues();
}

bool GameScene::RunFor(double seconds, const std::function<bool()>& done) {
    const double end = Now() + seconds;
    while (Now() < end) {
        engine_.Frame();
        if (done())
            return true;
    }
    return false;
}

bool GameScene::RunUntilTurnOver(double seconds) {
    if (TurnSettled())
        return true;
    return RunFor(seconds, [this] { return TurnSettled(); });
}

bool GameScene::PlayInput(MoveInput input, double seconds) {
    if (!scripted_)
        return false;
    scripted_->Give(input);
    engine_.Frame();
    engine_.Frame();
    return RunUntilTurnOver(seconds);
}

int GameScene::StoredMoves() const {
    const size_t sessions = manager_->executor.sessions.size();
    return sessions > 0 ? static_cast<int>(sessions - 1) : 0;
}

}  // namespace annelid
