#include "solver/turn_resolver.h"

#include <array>
#include <stdexcept>

namespace annelid {

namespace {

// As long as the headless player lets one turn run before giving up on it.
constexpr double kTurnLimitSeconds = 10.0;
// A turn whose reactions never settle is a broken level, not a long search.
constexpr int kSettleLimit = 100000;

constexpr std::array<MoveInput, 4> kSteps = {MoveInput::Up, MoveInput::Down, MoveInput::Left,
                                             MoveInput::Right};

std::unique_ptr<HeadlessLevel> StartLevel(const host::ObjectTemplate& level,
                                          const host::ComponentRegistry& registry, IPowerNetwork* network) {
    auto run = std::make_unique<HeadlessLevel>(level, registry, network);
    run->RunUntilTurnOver(kTurnLimitSeconds);
    return run;
}

}  // namespace

std::span<const MoveInput> SolverSteps() {
    return kSteps;
}

// The level is declared before the key reader and so is built first: the reader records its start
// cells from a level whose opening has already run out.
TurnResolver::TurnResolver(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                           IPowerNetwork* network)
    : level_(StartLevel(level, registry, network)), keys_(level_->manager()) {}

bool TurnResolver::PlayScripted(std::span<const MoveInput> inputs) {
    LevelManager& manager = level_->manager();
    for (MoveInput input : inputs) {
        if (!manager.levelLoaded)
            return false;
        level_->PlayInput(input, kTurnLimitSeconds);
    }
    return manager.levelLoaded;
}

TurnOutcome TurnResolver::Play(SolverMove move) {
    LevelManager& manager = level_->manager();
    if (!manager.levelLoaded)
        return TurnOutcome::Won;
    manager.UpdateSelectedSnake(move.head);
    const std::optional<TurnOutcome> outcome = manager.PlayTurn(StepDirection(move.step), kSettleLimit);
    if (!outcome)
        throw std::runtime_error("a turn's reactions did not settle after " + std::to_string(kSettleLimit) +
                                 " steps");
    return *outcome;
}

bool TurnResolver::Undo() {
    LevelManager& manager = level_->manager();
    if (!manager.levelLoaded)
        return false;
    // Whether a turn was taken back is read from the number of stored sessions shrinking.
    const size_t before = manager.executor.sessions.size();
    manager.Undo();
    return manager.executor.sessions.size() < before;
}

bool TurnResolver::Won() const {
    const LevelManager& manager = level_->manager();
    // Without the check for no heads, the loop below would count an empty level as won.
    if (manager.levelLoaded || manager.heads.empty())
        return false;
    for (const Head* head : manager.heads) {
        if (!head->completed)
            return false;
    }
    return true;
}

int32_t TurnResolver::HeadCount() const {
    return level_->manager().HeadCount();
}

// The index is not range-checked here; SolutionInputs tests it against HeadCount() first.
bool TurnResolver::HeadPlayable(int32_t head) const {
    const Head& h = *level_->manager().heads[static_cast<size_t>(head)];
    return !h.completed && !h.destroyed;
}

int32_t TurnResolver::Selected() const {
    return level_->manager().selectedHeadIndex;
}

int32_t TurnResolver::SwitchTo(int32_t head) {
    LevelManager& manager = level_->manager();
    int32_t presses = 0;
    // The bound stops the cycling when a head is never reached: with three heads, at most four
    // presses before the throw.
    while (manager.selectedHeadIndex != head && presses <= manager.HeadCount()) {
        manager.nextSelect = 1;
        manager.SelectSnake();
        ++presses;
    }
    if (manager.selectedHeadIndex != head)
        throw std::runtime_error("head " + std::to_string(head) + " cannot be selected");
    return presses;
}

}  // namespace annelid
